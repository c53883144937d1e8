#pragma once
// Between the event loop and its timers: the loop runs the Qt timers and hands their events on.
namespace app {

class Timer;

// Starts a repeating Qt timer on the main thread's loop for the timer; returns its number.
int StartLoopTimer(Timer& timer, unsigned milliseconds);
void StopLoopTimer(int id);
// The loop calls this when a timer it runs has elapsed.
void FireTimer(Timer& timer);

}  // namespace app
