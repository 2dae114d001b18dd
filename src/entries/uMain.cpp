#include "entries/uMain.h"

#include "core/GlobalVars.h"
#include "ui/HandlerGuard.h"
#include "ui/Icons.h"
#include "entries/SliderPictures.h"
#include "db/UDataModule.h"
#include "ui_uMain.h"

#include <QLabel>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr int kEntryPage = 1;

const QHash<qint64, QString> kJongmokTexts = {
    {1, u"겨루기"_s}, {2, u"품새"_s},     {3, u"손날격파"_s},       {4, u"태권체조"_s},
    {5, u"종합시범"_s}, {6, u"격파계주"_s}, {7, u"높이뛰어앞차기"_s}, {8, u"멀리뛰어옆차기"_s}};
const QHash<qint64, QString> kSingleGroupTexts = {{1, u"개인"_s}, {2, u"복식"_s}, {3, u"단체"_s}};
const QHash<qint64, QString> kPumdanTexts = {{0, u"--"_s}, {1, u"유급"_s}, {2, u"품단"_s}};
const QHash<qint64, QString> kJoKindTexts = {{0, u"--"_s}, {1, u"A조"_s}, {2, u"B조"_s}};
const QHash<qint64, QString> kSexTexts = {{1, u"남자"_s}, {2, u"여자"_s}, {0, u"혼성"_s}};

QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}

// A colour rule by the value of one field of the row.
ColourRule byValue(const QString& field, QHash<qint64, CellStyle> styles)
{
    return [field, styles = std::move(styles)](const RowSet& rows, int row) -> std::optional<CellStyle> {
        const auto it = styles.constFind(rows.integer(row, field));
        if (it == styles.constEnd())
            return std::nullopt;
        return *it;
    };
}

} // namespace

TfmMain::TfmMain(TDataModule1& dataModule, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfmMain>()), m_dataModule(dataModule), Timer1(new QTimer(this))
{
    ui->setupUi(this);

    // Status bar: a wide empty panel, three medium ones, a narrow empty one.
    const int widths[] = {0, 220, 180, 120, 60};
    for (size_t i = 0; i < m_panels.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(u"StatusPanel%1"_s.arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        if (widths[i] > 0)
            panel->setMinimumWidth(widths[i]);
        ui->StatusBar1->addWidget(panel, i == 0 ? 1 : 0);
        m_panels[i] = panel;
    }
    ui->StatusBar1->setSizeGripEnabled(false);

    QFont heading = ui->lblAssociation->font();
    heading.setPointSize(20);
    heading.setBold(true);
    ui->lblAssociation->setFont(heading);

    ui->Label8->setText(u"상단의 도움말 버튼을 클릭\n하시면 선수등록과 관련한\n자세한 사용방법을 볼 수\n"
                        "있습니다. 사용방법을 미리\n숙지하시고 등록하세요.\n\n추가적인 설명이나 구동상의\n"
                        "오류는 퀠보소프트 고객지원\n(02-6953-2100)으로 문의하세요."_s);
    ui->Label2->setText(u"단체전 선수를 추가하려면 아래 추가버튼을\n클릭하거나 단체전선수리스트 창에서 아래\n"
                        "화살표 키를 누르세요.  "_s);
    ui->Label1->setText(u"이전대회 출전선수에서 선택하려면\n아래 선택추가 버튼을 클릭하세요."_s);

    ui->dxImageSlider1->setImages(sliderPictures());
    defineEntryColumns();
    defineMemberColumns();
    ui->PanelTeam->setEnabled(false);

    connect(ui->cxPageControl1, &QTabWidget::currentChanged, this, &TfmMain::cxPageControl1Change);
    connect(ui->btnRefresh, &QPushButton::clicked, this, &TfmMain::btnRefreshClick);
    connect(ui->gridAthlete, &DataGrid::focusedRowChanged, this, &TfmMain::gridAthleteFocusedRecordChanged);
    connect(Timer1, &QTimer::timeout, this, &TfmMain::Timer1Timer);

    Timer1->setInterval(3000);
    Timer1->start();
}

TfmMain::~TfmMain() = default;

void TfmMain::defineEntryColumns()
{
    const CellStyle blackBoldOnYellow{rgb(0xFFFF00), rgb(0x000000), true};
    const ColourRule teamEvent = [blackBoldOnYellow](const RowSet& rows, int row) -> std::optional<CellStyle> {
        if (rows.integer(row, u"SINGLE_GROUP"_s) > 1)
            return blackBoldOnYellow;
        return std::nullopt;
    };
    const QHash<qint64, CellStyle> joColours = {{1, {rgb(0x0000FF), rgb(0xFFFFFF), false}},
                                                {2, {rgb(0xFF0000), rgb(0xFFFFFF), false}}};
    const QHash<qint64, CellStyle> pumdanColours = {{1, {rgb(0x00FF00), rgb(0x000000), false}},
                                                    {2, {rgb(0x00FFFF), rgb(0x000000), false}}};

    ui->gridAthlete->setColumns({
        GridColumn::hiddenField(u"ID"_s),
        GridColumn::fixedTexts(u"JONGMOK"_s, QString(), kJongmokTexts).hidden(),
        GridColumn::lookup(u"JONGMOK_ID"_s, u"종목"_s, u"JONGMOK_MIX_LOOKUP"_s, u"ID"_s, u"JONGMOK_NAME"_s)
            .coloured(teamEvent)
            .widthShare(160),
        GridColumn::fixedTexts(u"SINGLE_GROUP"_s, QString(), kSingleGroupTexts).hidden(),
        GridColumn::fixedTexts(u"PUMDAN"_s, u"품단"_s, kPumdanTexts).offered().coloured(byValue(u"PUMDAN"_s, pumdanColours)),
        GridColumn::fixedTexts(u"JO_KIND"_s, u"조별"_s, kJoKindTexts)
            .offered()
            .centred()
            .coloured(byValue(u"JO_KIND"_s, joColours)),
        GridColumn::fixedTexts(u"SEX_KIND"_s, u"성별"_s, kSexTexts).offered(),
        GridColumn::lookup(u"CATEGORY_ID"_s, u"학년부명"_s, u"CATEGORY_MIX_LOOKUP"_s, u"ID"_s, u"K_NAME"_s).widthShare(140),
        GridColumn::text(u"K_NAME"_s, u"부명"_s).offered(),
        GridColumn::lookup(u"A_WEIGHT"_s, u"체급명"_s, u"ATHLETE_WEIGHT_LOOKUP2"_s, u"ID"_s, u"W_NAME"_s),
        GridColumn::number(u"A_IDX"_s, u"번호"_s).hidden(),
        GridColumn::text(u"A_NAME"_s, u"성명"_s),
        GridColumn::text(u"A_JUMIN"_s, u"주민번호"_s),
        GridColumn::number(u"A_YEAR"_s, u"학년"_s).widthShare(50),
        GridColumn::text(u"REG_DATE"_s, u"등록일자"_s).centred(),
        GridColumn::icon(u"A_PAYED"_s, u"납부"_s, {{0, Icons::cross()}, {1, Icons::tick()}},
                         {{0, u"미납"_s}, {1, u"완납"_s}})
            .widthShare(50),
        GridColumn::hiddenField(u"COMPET_ID"_s),
        GridColumn::hiddenField(u"A_GUID"_s),
        GridColumn::hiddenField(u"SCHOOL_ID"_s),
        GridColumn::hiddenField(u"DIRECTOR_ID"_s),
        GridColumn::hiddenField(u"SCHOOL_KIND"_s),
        GridColumn::number(u"ATHLETE_CNT"_s, u"인원"_s).centred().widthShare(50),
        GridColumn::amount(u"ATT_PRICE"_s, u"참가비"_s).widthShare(80),
        GridColumn::number(u"C_METHODE"_s, u"C_METHODE"_s).offered(),
        GridColumn::number(u"PRICE_ORG"_s, u"PRICE_ORG"_s).offered(),
    });
    ui->gridAthlete->setFooterSums({u"ATT_PRICE"_s, u"ATHLETE_CNT"_s});
}

void TfmMain::defineMemberColumns()
{
    const CellStyle blackOnYellow{rgb(0xFFFF00), rgb(0x000000), false};
    ui->gridTeam->setColumns({
        GridColumn::hiddenField(u"ID"_s),
        GridColumn::number(u"ATHLETE_ID"_s, u"NO"_s)
            .centred()
            .widthShare(40)
            .coloured([blackOnYellow](const RowSet&, int) -> std::optional<CellStyle> { return blackOnYellow; }),
        GridColumn::text(u"A_NAME"_s, u"성명"_s),
        GridColumn::text(u"A_JUMIN"_s, u"주민번호"_s).widthShare(130),
        GridColumn::number(u"A_YEAR"_s, u"학년"_s).widthShare(50),
        GridColumn::hiddenField(u"ATHLETE_GUID"_s),
        GridColumn::hiddenField(u"COMPET_ID"_s),
    });
}

void TfmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfmMain::FormShow()
{
    m_panels[1]->setText(u"로그인: "_s + GlobalVars::DirectorName + u"("_s + u")"_s);
    m_panels[2]->setText(u"현재버전: "_s + GlobalVars::ProgramVersion);
    m_panels[3]->setText(u"로컬모드"_s);
    ui->cxPageControl1->setCurrentIndex(0);
    ui->lblAssociation->setText(GlobalVars::AssociationName + u" 선수등록"_s);
    setWindowTitle(u"Quelvo["_s + GlobalVars::AssociationName + u"]"_s);
    guarded(this, [&] {
        GlobalVars::ActiveCompetitionId = m_dataModule.GetActiveCompetition();
        const RowSet competition = m_dataModule.COMPETITIONS_SEL_ID(GlobalVars::ActiveCompetitionId);
        ui->lblBankInfo->setText(competition.text(u"BANK_INFO"_s));
        ui->memoNotice->setPlainText(competition.text(u"NOTICE_MSG"_s));
        const bool open = competition.integer(u"IS_ACTIVE"_s) >= 2;
        if (!open)
            ui->memoNotice->setPlainText(u"지금은 접수중인 대회가 없습니다."_s);
        ui->cxPageControl1->setEnabled(open);
    });
}

void TfmMain::cxPageControl1Change(int index)
{
    if (index != kEntryPage)
        return;
    guarded(this, [&] {
        ui->gridAthlete->setLookup(u"ATHLETE_WEIGHT_LOOKUP2"_s, m_dataModule.ATHLETE_WEIGHT_LOOKUP2());
        ui->gridAthlete->setLookup(u"JONGMOK_MIX_LOOKUP"_s, m_dataModule.JONGMOK_MIX_LOOKUP(GlobalVars::ActiveCompetitionId));
        ui->gridAthlete->setLookup(u"CATEGORY_MIX_LOOKUP"_s,
                                   m_dataModule.CATEGORY_MIX_LOOKUP(GlobalVars::ActiveCompetitionId));
        readEntryList();
    });
}

void TfmMain::btnRefreshClick()
{
    guarded(this, [&] { readEntryList(); });
}

void TfmMain::readEntryList()
{
    ui->gridAthlete->setRows(m_dataModule.APPLIED_ATHLETE_LIST(GlobalVars::ActiveCompetitionId, GlobalVars::CenterId));
}

void TfmMain::gridAthleteFocusedRecordChanged(int row)
{
    const bool teamEntry = row >= 0 && ui->gridAthlete->integer(u"SINGLE_GROUP"_s) >= 2;
    ui->PanelTeam->setEnabled(teamEntry);
    if (row < 0) {
        ui->gridTeam->setRows(RowSet());
        return;
    }
    const QString guid = ui->gridAthlete->text(u"A_GUID"_s);
    if (!guarded(this, [&] { ui->gridTeam->setRows(m_dataModule.q_athlete_team(guid)); }))
        ui->gridTeam->setRows(RowSet());
}

void TfmMain::Timer1Timer()
{
    ImageSlider* slider = ui->dxImageSlider1;
    if (slider->currentIndex() < slider->imageCount() - 1)
        slider->setCurrentIndex(slider->currentIndex() + 1);
    else
        slider->setCurrentIndex(0);
}
