namespace veltrana_ui_placeholder {}
