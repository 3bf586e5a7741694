#pragma once

namespace engine {

// Application events as the platform sends them, queued on the platform's own event queue
// (an SdlRuntime must be alive), so tests can drive the SdlEventPump without a display.
namespace SdlAppTestEvents {

enum class AppEvent {
    Quit,               // the platform's quit request
    Terminating,        // the system ends the app
    WindowClosed,       // the window manager's close button
    FocusLost,
    FocusGained,
    Minimized,
    Restored,
    EnteredBackground,  // a phone's home button
    EnteredForeground,
};

void Push(AppEvent event);
// Drops every queued event.
void Flush();

}  // namespace SdlAppTestEvents
}  // namespace engine
