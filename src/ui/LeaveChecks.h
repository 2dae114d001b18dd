#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

class QWidget;

// Checks that run when the keyboard focus leaves a box by the user's own move:
// Tab, Shift+Tab (or the keys that stand for them) and a click. Access keys press
// their buttons without moving the focus, and another window taking the focus (a
// message box among them) is no leaving. A failing check puts the focus back (or
// elsewhere) itself; the click that moved it away is then dropped, so that it has no
// further effect (a click on a save button neither saves nor closes).
class LeaveChecks : public QObject
{
    Q_OBJECT

public:
    // True: the focus may go on. False: the check moved the focus itself.
    using Check = std::function<bool()>;

    explicit LeaveChecks(QObject* parent = nullptr);

    void watch(QWidget* box, Check check);
    // Moving to target never runs a check (a cancel button must always cancel).
    void exempt(QWidget* target);
    // While a check or an action of the window's own runs, its focus moves run no checks.
    bool isChecking() const { return m_checking; }
    void runQuietly(const std::function<void()>& action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dropNextPress();

    QHash<QWidget*, Check> m_checks;
    QSet<QWidget*> m_exempt;
    bool m_checking = false;
    bool m_dropPress = false;
};
