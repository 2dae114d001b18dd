/*
 * Builds the help dialog's pages from fixed lists of texts and pictures, puts them in two tab
 * widgets with hidden tab bars, and steps through them with four buttons under a counter.
 * individualPages and teamPages hold the content. makePage turns each HelpPage into a scrollable
 * column of labels, and fillPages adds those columns to pcIndividual and pcTeam. SubPage names the
 * sequence behind the active main tab: currentPageChanged sets it and resets it to its first page,
 * and every button slot and showPosition act on it. SubPage is null until the constructor's first
 * currentPageChanged call, so that call must come before any navigation.
 */
#include "help/HelpWindow.h"
#include "ui_HelpWindow.h"

#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Width of a page's texts: the widest picture (the member list) fits beside the margins.
constexpr int kTextWidth = 729;

// One part of a help page, top to bottom.
struct Part
{
    // A Title part is a bold heading inside the page body, separate from the header strip. A Text
    // part wraps at kTextWidth, and a Picture part loads the resource path held in content.
    enum Kind
    {
        Title,
        Text,
        Picture
    } kind;
    QString content; // the text, or the picture's resource path
};

// The title is used twice: as the header strip's text and as the page's tab label in fillPages,
// where the tab bar stays hidden.
struct HelpPage
{
    QString title; // the header strip's bold title
    QList<Part> parts;
};

Part text(const QString& t)
{
    return {Part::Text, t};
}
Part picture(const QString& name)
{
    // Names are relative to the help resources. For example, picture(u"team-members.png") gives
    // content ":/help/team-members.png".
    return {Part::Picture, u":/help/"_s + name};
}
Part title(const QString& t)
{
    return {Part::Title, t};
}

// Six pages, so the counter runs from 1/6 to 6/6 on the individual tab, and the buttons step
// through them in list order. The fifth page carries a title() part, so two topics share that
// page.
QList<HelpPage> individualPages()
{
    return {
        {u"개인전 선수등록"_s,
         {text(u"선수등록 탭 위쪽의 단추로 참가선수를 관리합니다. [추가]는 선수를 한 명씩 새로 등록하고, "
               u"[수정]은 목록에서 고른 선수의 등록 내용을 고치며, [삭제]는 고른 선수의 참가신청을 "
               u"취소합니다. [선택추가]를 누르면 이전 대회에 출전했던 선수들을 골라 한꺼번에 등록할 수 "
               u"있습니다."_s),
          picture(u"main-entry-add.png"_s),
          text(u"[추가]를 누르면 선수등록 창이 열립니다. 저장한 선수는 참가비와 함께 목록에 바로 나타나고, "
               u"목록의 커서가 그 선수에 놓입니다."_s)}},
        {u"개인전 선수등록"_s,
         {text(u"선수등록 창에서는 종목, 학년부, 체급을 차례로 목록에서 고릅니다. 학년부 목록은 고른 "
               u"종목에 따라, 체급 목록은 고른 종목과 학년부에 따라 달라집니다."_s),
          picture(u"entry-dialog.png"_s),
          text(u"처음에는 [종목선택...] 단추만 누를 수 있습니다. 종목을 고르면 [학년선택...]을 누를 수 있고, "
               u"[체급선택...]은 고른 종목과 학년부에 체급이 있을 때만 눌러집니다. Enter 키를 누르면 다음 "
               u"칸으로 넘어가므로 키보드만으로도 입력할 수 있습니다."_s)}},
        {u"개인전 선수등록>종목선택"_s,
         {text(u"[종목선택...]을 누르면 종목선택 창이 열립니다. 목록에서 종목을 한 번 클릭하면 그 줄이 "
               u"선택되고, 두 번 클릭하거나 위쪽의 [선택] 단추를 누르면 그 종목으로 정해지며 창이 "
               u"닫힙니다. 선택된 줄에서 Enter 키를 눌러도 됩니다."_s),
          picture(u"picker-event.png"_s), text(u"창을 그냥 닫으면 앞서 고른 종목이 그대로 남습니다."_s)}},
        {u"개인전 선수등록>학년부선택"_s,
         {text(u"[학년선택...]을 누르면 학년부선택 창이 열립니다. 이 목록에는 앞에서 고른 종목의 학년부만 "
               u"나옵니다. 고르는 방법은 종목선택과 같습니다."_s),
          picture(u"picker-category.png"_s),
          text(u"종목을 다시 고르면 학년부와 체급이 지워지므로 차례대로 다시 고르세요."_s)}},
        {u"개인전 선수등록>체급선택"_s,
         {text(u"[체급선택...]을 누르면 고른 종목과 학년부의 체급이 나옵니다. 고르는 방법은 종목선택과 "
               u"같습니다."_s),
          picture(u"picker-weight.png"_s), title(u"개인전 선수등록>선수(단체)명, 주민번호, 학년 입력"_s),
          text(u"선수 이름을 입력합니다. 복식이나 단체 종목이면 팀 이름을 입력합니다. 주민번호는 개인전에만 "
               u"숫자로 입력하며, 복식·단체 종목에서는 입력칸이 꺼집니다. 학년을 고른 뒤 [저장]을 누르면 "
               u"등록됩니다. 빠진 칸이 있으면 안내 메시지가 나오고 그 칸으로 커서가 옮겨 갑니다."_s)}},
        {u"개인전 선수등록>선수수정"_s,
         {text(u"목록에서 고칠 선수를 클릭해 선택한 뒤 [수정]을 누르거나 그 줄을 두 번 클릭합니다. "
               u"선수등록 창이 지금 등록된 내용으로 채워져 열리며, 고치는 방법은 새로 등록할 때와 "
               u"같습니다."_s),
          picture(u"main-entry-edit.png"_s),
          text(u"[저장]을 누르면 참가비가 다시 계산되고 목록이 새로 읽혀 고친 선수에 커서가 놓입니다."_s)}},
    };
}

// Two pages, so the counter reads 1/2 or 2/2. The same picture may appear on more than one page.
QList<HelpPage> teamPages()
{
    return {
        {u"단체전 선수등록"_s,
         {text(u"복식·단체 종목은 먼저 팀을 하나의 참가신청으로 등록합니다. [추가]를 눌러 단체 종목을 "
               u"고르고, 선수(단체)명 칸에 다른 팀과 겹치지 않는 팀 이름을 입력해 저장합니다."_s),
          picture(u"main-entry-add.png"_s),
          text(u"그다음 목록에서 그 팀을 선택하면 아래쪽 단체전 선수리스트에 팀원을 입력할 수 있습니다."_s),
          picture(u"team-members.png"_s)}},
        {u"단체전 선수등록>선수수정"_s,
         {text(u"[선수추가]를 누르거나 단체전 선수리스트의 마지막 줄에서 아래 화살표 키를 누르면 새 줄이 "
               u"생깁니다. 이름, 주민번호, 학년을 입력하며 Enter나 Tab 키로 다음 칸으로 옮겨 갑니다."_s),
          picture(u"team-members.png"_s),
          text(u"저장 단추는 따로 없습니다. 커서가 줄을 벗어나면 그 줄이 바로 저장되고 인원수와 참가비가 "
               u"다시 계산됩니다. 팀원을 빼려면 그 줄을 선택하고 [선수삭제]를 누르고, 이전 대회 선수를 "
               u"팀원으로 불러오려면 [선택추가]를 누릅니다."_s)}},
    };
}

// A page scrolls where the screen is smaller than its pictures; where it is large
// enough the window opens as large as the page asks.
class PageScroll : public QScrollArea
{
public:
    // The hint is the content's own hint plus the width of one vertical scroll bar, so a window
    // opened at this size keeps the full content width when that bar appears. With the NoFrame
    // shape set in makePage, f is 0. widget() is read, so setWidget must have been called first.
    QSize sizeHint() const override
    {
        const int f = 2 * frameWidth();
        return widget()->sizeHint() + QSize(f + verticalScrollBar()->sizeHint().width(), f);
    }
};

// Returns a PageScroll holding the header strip, then one label per part in order, then a stretch.
// addTab in fillPages takes ownership of it.
QWidget* makePage(const HelpPage& page)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    auto* header = new QLabel(page.title);
    header->setObjectName(u"lblTitle"_s);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    header->setStyleSheet(u"background-color: #dfe8f6; padding: 6px;"_s);
    layout->addWidget(header);

    for (const Part& part : page.parts) {
        auto* label = new QLabel;
        switch (part.kind) {
        case Part::Title:
            label->setText(part.content);
            label->setFont(bold);
            break;
        case Part::Text:
            label->setText(part.content);
            label->setWordWrap(true);
            label->setFixedWidth(kTextWidth);
            // With width and height both fixed, the label's size does not depend on the window, so
            // the page's sizeHint, and through it the window's first size, is known before the
            // window is shown.
            label->setFixedHeight(label->heightForWidth(kTextWidth));
            break;
        case Part::Picture: {
            // Shown at its own size.
            const QPixmap pixmap(part.content);
            label->setPixmap(pixmap);
            // A path that cannot be loaded gives a null 0x0 pixmap, so that label takes no room.
            label->setFixedSize(pixmap.size());
            label->setProperty("picture", part.content);
            break;
        }
        }
        layout->addWidget(label);
    }
    // Takes any spare height when the viewport is taller than the content, keeping the parts at
    // the top.
    layout->addStretch(1);

    auto* scroll = new PageScroll;
    scroll->setObjectName(u"pageScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(widget);
    return scroll;
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::HelpWindow>())
{
    // Registers the help resources before fillPages loads the ":/help/" pictures.
    Q_INIT_RESOURCE(help);
    ui->setupUi(this);

    ui->btnFirst->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    ui->btnPrev->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    ui->btnNext->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    ui->btnEnd->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    fillPages();

    connect(ui->pages, &QTabWidget::currentChanged, this, &HelpWindow::currentPageChanged);
    connect(ui->btnFirst, &QPushButton::clicked, this, &HelpWindow::btnFirstClick);
    connect(ui->btnPrev, &QPushButton::clicked, this, &HelpWindow::btnPrevClick);
    connect(ui->btnNext, &QPushButton::clicked, this, &HelpWindow::btnNextClick);
    connect(ui->btnEnd, &QPushButton::clicked, this, &HelpWindow::btnEndClick);

    // setCurrentIndex(0) emits currentChanged only when the index actually changes, and the tab
    // widget may already be at 0. currentPageChanged is therefore called directly, so SubPage and
    // the counter are set before any button can be used.
    ui->pages->setCurrentIndex(0);
    currentPageChanged(0);
    // Sized from the layout's hint, which includes each PageScroll's hint. showEvent later caps
    // this size to the screen.
    resize(sizeHint());
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::fillPages()
{
    // The order of addTab calls sets the page order within each sequence.
    const QList<std::pair<QTabWidget*, QList<HelpPage>>> sequences = {{ui->pcIndividual, individualPages()},
                                                                      {ui->pcTeam, teamPages()}};
    for (const auto& [sequence, pages] : sequences) {
        for (const HelpPage& page : pages)
            sequence->addTab(makePage(page), page.title);
        sequence->tabBar()->hide();
    }
}

void HelpWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only show() calls from the program reset the window. Spontaneous show events from the window
    // system, such as a restore from minimised, keep the page the user was on.
    if (event->spontaneous())
        return;
    // As the window opens: the first main tab at its page 1, the buttons centred,
    // the window centred over its owner.
    ui->pages->setCurrentIndex(0);
    currentPageChanged(0);
    // Never larger than the screen: the pages scroll instead.
    if (const QScreen* screen = this->screen())
        resize(size().boundedTo(screen->availableGeometry().size() - (frameGeometry().size() - size())));
    centreNavigation();
    // Puts this window's centre on the owner's centre. A window with no owner keeps the position
    // the system gave it.
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
}

void HelpWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    centreNavigation();
}

void HelpWindow::centreNavigation()
{
    ui->pnlNav->adjustSize();
    // adjustSize first shrinks the group to its hint. Example: a bottom strip 600 pixels wide and
    // a group 200 wide give a left edge of 200.
    const int left = ui->pnlBottom->width() / 2 - ui->pnlNav->width() / 2;
    ui->pnlNav->move(left, (ui->pnlBottom->height() - ui->pnlNav->height()) / 2);
}

void HelpWindow::currentPageChanged(int index)
{
    // Index 1 picks the team sequence. Every other index, including -1, picks the individual one,
    // and that sequence always restarts at its first page.
    SubPage = index == 1 ? ui->pcTeam : ui->pcIndividual;
    SubPage->setCurrentIndex(0);
    SubPage->tabBar()->hide();
    showPosition();
}

void HelpWindow::goToPage(int index)
{
    SubPage->setCurrentIndex(index);
    showPosition();
}

void HelpWindow::showPosition()
{
    // n is 1-based. For example, the team sequence on its second page shows "2/2", with Next and
    // End off and First and Prev on. An empty sequence shows "0/0" with all four buttons off.
    const int n = SubPage->currentIndex() + 1;
    const int count = SubPage->count();
    ui->lblPageNumber->setText(u"%1/%2"_s.arg(n).arg(count));
    ui->btnFirst->setEnabled(n > 1);
    ui->btnPrev->setEnabled(n > 1);
    ui->btnNext->setEnabled(n < count);
    ui->btnEnd->setEnabled(n < count);
}

void HelpWindow::btnFirstClick()
{
    goToPage(0);
}

void HelpWindow::btnPrevClick()
{
    // Bounds are checked here as well as by the disabled buttons, because these slots are public
    // and can be called directly.
    if (SubPage->currentIndex() > 0)
        goToPage(SubPage->currentIndex() - 1);
}

void HelpWindow::btnNextClick()
{
    if (SubPage->currentIndex() + 1 < SubPage->count())
        goToPage(SubPage->currentIndex() + 1);
}

void HelpWindow::btnEndClick()
{
    goToPage(SubPage->count() - 1);
}
