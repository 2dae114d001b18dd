#pragma once

#include "app/QuitSignals.h"
#include "core/Settings.h"
#include "db/DbError.h"
#include "ui/Messages.h"

#include <QDialog>
#include <memory>
#include <optional>

class QLockFile;
class QString;
class CallWait;

// What the client's and the console's start-up set up before their sign-in window,
// and undo in reverse as the object goes (after the windows made since): Qt's own
// texts in Korean, the settings file "Quelvo.ini" (beside the program, else the machine's or the user's), the
// call limits and the wait cursor of slow calls, the embedded engine's lock, the quit signals and the end of
// a call left hanging when one comes.
class ProgramStart
{
public:
    ProgramStart();
    ~ProgramStart();
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

    // False when the program ends at once with code 1, the reason shown: a missing
    // or bad settings file, or another program on the same embedded databases.
    bool begin(const QString& programFile);

    const Settings& settings() const { return *m_settings; }
    QuitOnSignal& quitOnSignal() { return *m_quitOnSignal; }

    // Makes the sign-in window with make() (which opens its directory connection)
    // and runs it. The exit code when the program ends here (no directory database:
    // 1, shown; cancelled, or a quit signal: 0); none once signed in.
    template <typename Window, typename Make>
    std::optional<int> signIn(std::unique_ptr<Window>& window, Make make)
    {
        try {
            window = make();
        } catch (const DbError& e) {
            // A signal that came while the directory connection opened ends it as usual.
            if (m_quitOnSignal->requested())
                return 0;
            Messages::error(nullptr, m_settings->withFileNamed(e.message()));
            return 1;
        }
        // Anything but a successful sign-in (cancel, Escape, the close box) ends the
        // program at once.
        if (window->exec() != QDialog::Accepted || m_quitOnSignal->requested())
            return 0;
        return std::nullopt;
    }

private:
    std::optional<Settings> m_settings;
    std::unique_ptr<CallWait> m_callWait;
    std::unique_ptr<QLockFile> m_embeddedLock;
    std::unique_ptr<QuitOnSignal> m_quitOnSignal;
    bool m_interruptible = false;
};
