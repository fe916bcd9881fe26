#!/usr/bin/env bash
# Runs a test binary on a private Xvfb display with Mesa's software renderer; 77 without Xvfb.
command -v xvfb-run >/dev/null && command -v Xvfb >/dev/null || { echo "SKIP: no Xvfb"; exit 77; }
exec xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 "$@"
