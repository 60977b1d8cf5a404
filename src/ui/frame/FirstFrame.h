#pragma once
// The moment the first frame of a window is on the display, for the start-up
// benchmark (bench/StartupBench.cpp), which starts the program with
// SOLBECK_FIRST_FRAME_FD naming a pipe. Without that variable nothing happens.
//
// The frame counts as shown once every widget of the window that can be seen
// (visible, with some of it not covered) has received its first paint event,
// the paint has been flushed to the window system and the display server has
// answered a round trip. Then the events queued by then are processed (the
// work put off until after the first frame among them) and the server is
// waited for again. Both moments, as readings of the steady clock in
// nanoseconds (clock_gettime(CLOCK_MONOTONIC), shared by all processes), are
// written to the pipe as one line, "FRAME SETTLED", and the process ends at
// once without writing anything else: the program does nothing different
// before that.
#include <functional>

class QWidget;

namespace solbeck {

// Runs then once, after the first paint of window has been drawn and flushed
// (or after three seconds without one): for work the first frame does not show.
void AfterFirstPaint(QWidget* window, std::function<void()> then);

inline constexpr char kFirstFrameFdVariable[] = "SOLBECK_FIRST_FRAME_FD";

// Call after window->show(), before the event loop runs.
void ReportFirstFrameWhenAsked(QWidget* window);

}  // namespace solbeck
