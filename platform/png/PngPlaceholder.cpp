namespace veltrana_png_placeholder {}
