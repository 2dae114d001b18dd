#pragma once

#include "CredentialStore.h"
#include "GlobalVars.h"
#include "Settings.h"
#include "TestDatabases.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

// What a sign-in window test starts from: fresh demo databases, a program folder
// holding a copy of a program file with a known version record, settings that
// reach the databases through the embedded engine, and an in-memory credential store.
struct LoginFixture
{
    explicit LoginFixture(const QString& programProbe = QStringLiteral(QUELVO_PROBE_3_1_1_111))
    {
        settings.address.clear();
        settings.databaseRoot = dbs.root();
        settings.user = TestSupport::clientUser();
        settings.password.clear();
        programFile = programDir.filePath(QStringLiteral("Quelvo"));
        valid = dbs.isValid() && programDir.isValid() && QFile::copy(programProbe, programFile);
        GlobalVars::reset();
    }

    QString iniPath() const { return programDir.filePath(QStringLiteral("LoginInfo.ini")); }
    QByteArray iniText() const
    {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TestSupport::DatabaseCopy dbs;
    QTemporaryDir programDir;
    QString programFile;
    Settings settings;
    MemoryCredentialStore store;
    bool valid = false;
};

// Types text into box as a user does: Latin-1 characters as key presses, Korean
// as the input method delivers it (committed text).
inline void typeText(QWidget* box, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(box, QString(c));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(box, &commit);
        }
    }
}

// A control of window by object name, or null.
template <typename T = QWidget> T* control(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

// The captions of window's labels and buttons that do not fit their widget.
inline QStringList cutOffCaptions(QWidget* window)
{
    QStringList cut;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const int m = label->margin();
        const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000),
                                                               Qt::AlignLeft | Qt::AlignTop, label->text());
        if (needed.width() > room.width() || needed.height() > room.height())
            cut << label->objectName();
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        QString text = button->text();
        text.remove(QLatin1Char('&'));
        // A push button's frame takes some pixels on each side.
        if (button->fontMetrics().horizontalAdvance(text) + 8 > button->width())
            cut << button->objectName();
    }
    return cut;
}
