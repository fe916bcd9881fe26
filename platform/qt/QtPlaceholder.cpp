namespace veltrana_qt_placeholder {}
