namespace veltrana_ini_placeholder {}
