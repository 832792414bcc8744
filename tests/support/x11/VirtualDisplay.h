// An Xvfb server of the test's own, on the first free display number, for as
// long as the object lives; optionally with a window manager on it, as on a
// desktop, and with a keyboard layout other than the US one.
#ifndef VYN_TESTS_RUNTIME_VIRTUALDISPLAY_H
#define VYN_TESTS_RUNTIME_VIRTUALDISPLAY_H

#include <sys/types.h>

#include <string>

namespace vyn::testing {

class VirtualDisplay {
public:
    // `none`: windows are mapped as their programs ask, undecorated.
    // `openbox`: openbox manages them (frames, reparents, focuses them); the
    // display is ready once it has taken the screen.
    enum class WindowManager { none, openbox };

    // `layout` names an XKB layout ("fr", "de", …); empty for the US one.
    // The server keeps the layout it started with (this Xvfb ignores a keymap
    // sent later), so the layout is compiled in from the start: the server
    // reads keyboard rules from a copy in which the US layout is `layout`.
    explicit VirtualDisplay(WindowManager manager = WindowManager::none, const std::string& layout = "");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ok() const { return pid_ != 0; }
    const std::string& error() const { return error_; }
    // The display name, such as ":91".
    const std::string& name() const { return name_; }

private:
    void startWindowManager();
    bool copyKeyboardRules(const std::string& layout);
    void stop();

    pid_t pid_ = 0;
    pid_t managerPid_ = 0;
    std::string name_;
    std::string error_;
    std::string keyboardRules_;  // the copy of the keyboard rules, removed at the end
};

}  // namespace vyn::testing

#endif
