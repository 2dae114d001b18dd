// Renders the help window's pictures from our own windows on the demo databases:
//
//   render_help_pictures DATABASE_ROOT OUTPUT_DIR
//
// DATABASE_ROOT holds demo databases made by tools/create-databases --demo (opened
// through the embedded engine); OUTPUT_DIR receives the seven PNG files the help
// window shows, at the sizes it places them. Run it offscreen through
// tools/render-help-pictures whenever the windows change.
#include "core/Settings.h"
#include "core/UserError.h"
#include "entries/CategoryPicker.h"
#include "entries/EntryDialog.h"
#include "entries/EntryWindow.h"
#include "entries/EventPicker.h"
#include "entries/WeightClassPicker.h"
#include "services/CenterSession.h"
#include "services/CompetitionData.h"
#include "ui/DataGrid.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The picture scaled to fit size, centred on the window colour.
QImage fitInto(const QPixmap& picture, const QSize& size, const QColor& background)
{
    QImage out(size, QImage::Format_RGB32);
    out.fill(background);
    const QPixmap scaled = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&out);
    p.drawPixmap((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    return out;
}

QPixmap grabShown(QWidget* window)
{
    window->show();
    settle();
    return window->grab();
}

bool save(const QImage& image, const QString& dir, const QString& name)
{
    const QString path = QDir(dir).filePath(name);
    const bool ok = image.save(path, "PNG");
    QTextStream(ok ? stdout : stderr)
        << (ok ? "wrote " : "cannot write ") << path << ' ' << image.width() << 'x' << image.height() << '\n';
    return ok;
}

// The entry page's button bar and the first rows of the list, at 512x124, with
// one button framed in red.
QImage entryPagePicture(EntryWindow& main, QPushButton* marked)
{
    auto* first = main.findChild<QPushButton*>(u"btnRefresh"_s);
    const QPoint origin = first->mapTo(&main, QPoint(0, 0)) - QPoint(8, 8);
    const QSize target(512, 124);
    const int width = 620;
    const QRect crop(origin, QSize(width, width * target.height() / target.width()));
    QImage image = main.grab(crop).toImage().scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const double scale = double(target.width()) / width;
    const QRect button(marked->mapTo(&main, QPoint(0, 0)) - crop.topLeft(), marked->size());
    const QRectF mark(button.x() * scale - 3, button.y() * scale - 3, button.width() * scale + 6,
                      button.height() * scale + 6);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xE0, 0x10, 0x10), 3));
    p.drawRoundedRect(mark, 4, 4);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "usage: render_help_pictures DATABASE_ROOT OUTPUT_DIR\n";
        return 2;
    }
    const QString root = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + u'/';
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    // No box may wait for a click: every message is printed instead.
    Messages::setHandler([](Messages::Kind, const QString& text) {
        QTextStream(stderr) << "message: " << text << '\n';
        return false;
    });

    Settings settings;
    settings.address.clear();
    settings.databaseRoot = root;
    settings.user = u"SYSDBA"_s;
    // A demo center of the association whose competition takes entries.
    CenterSession session;
    session.associationName = u"대한태권도협회 경기도지부"_s;
    session.associationFolder = u"gyeonggi"_s;
    session.databasePath = settings.competitionDatabasePath(session.associationFolder);
    session.centerId = 1;
    session.directorId = 1;
    session.directorName = u"김민수"_s;
    session.loginEmail = u"suwon.hanul@demo.kr"_s;
    session.loginPassword = u"hanul2026"_s;

    CompetitionData competitionData(session);
    EntryWindow main(competitionData);
    try {
        competitionData.open(settings);
    } catch (const UserError& e) {
        QTextStream(stderr) << "the demo databases cannot be opened: " << e.message() << '\n';
        return 1;
    }
    main.resize(1280, 800);
    main.show();
    settle();
    main.findChild<QTabWidget*>(u"pages"_s)->setCurrentIndex(1);
    settle();
    const QColor background = main.palette().color(QPalette::Window);

    bool ok = save(entryPagePicture(main, main.findChild<QPushButton*>(u"btnAthleteAdd"_s)), out,
                   u"main-entry-add.png"_s);
    ok &= save(entryPagePicture(main, main.findChild<QPushButton*>(u"btnAthleteEdit"_s)), out,
               u"main-entry-edit.png"_s);

    {
        EntryDialog dialog(competitionData, &main);
        ok &= save(fitInto(grabShown(&dialog), QSize(436, 285), background), out, u"entry-dialog.png"_s);
    }
    const QSize pickerSize(450, 302);
    {
        EventPicker picker(competitionData, &main);
        picker.load();
        ok &= save(fitInto(grabShown(&picker), pickerSize, background), out, u"picker-event.png"_s);
    }
    {
        // Kyorugi (event 11) has categories with weight classes.
        CategoryPicker picker(competitionData, &main);
        picker.JONGMOK_ID = 11;
        picker.load();
        ok &= save(fitInto(grabShown(&picker), pickerSize, background), out, u"picker-category.png"_s);
    }
    {
        WeightClassPicker picker(competitionData, &main);
        picker.CATEGORY_ID = 11;
        picker.load();
        ok &= save(fitInto(grabShown(&picker), pickerSize, background), out, u"picker-weight.png"_s);
    }

    // The member list of the first team entry.
    auto* entries = main.findChild<DataGrid*>(u"gridAthlete"_s);
    auto* panel = main.findChild<QWidget*>(u"PanelTeam"_s);
    for (int r = 0; r < entries->rowCount() && !panel->isEnabled(); ++r) {
        entries->focusRow(r);
        settle();
    }
    if (!panel->isEnabled())
        QTextStream(stderr) << "no team entry in the demo list: the member list is shown empty\n";
    QWidget* members = main.findChild<QWidget*>(u"GroupTeam"_s);
    QWidget* buttons = main.findChild<QWidget*>(u"GroupTeamControl"_s);
    const QRect area = QRect(members->mapTo(&main, QPoint(0, 0)), members->size())
                           .united(QRect(buttons->mapTo(&main, QPoint(0, 0)), buttons->size()));
    ok &= save(fitInto(main.grab(area), QSize(729, 232), background), out, u"team-members.png"_s);
    return ok ? 0 : 1;
}
