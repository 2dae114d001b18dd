/*
 * Edits a competition's catalog in three linked grids: events, the focused event's categories, and
 * the focused category's weight classes, with CSV import and export. Each grid saves and deletes
 * its rows through handlers that call m_catalog. A focus change in a grid above rereads the grid
 * below it. m_categoriesOf and m_weightsOf hold the parent whose rows are listed, so the same
 * parent is not read twice. Before a parent changes or a row is deleted, rows typed in the lower
 * grids are posted, and a failed post puts the cursor back. The page stays disabled until
 * setCompetition reads the lookups, defines the columns and loads the events.
 */
#include "admin/AdminCatalogPage.h"
#include "ui_AdminCatalogPage.h"

#include "services/AssociationSession.h"
#include "ui/EditGrid.h"
#include "ui/HandlerGuard.h"
#include "ui/Messages.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QSaveFile>
#include <QTableView>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The stored columns' sizes, in characters.
constexpr int kCategoryNameLength = 20;
constexpr int kWeightNameLength = 10;
constexpr int kWeightDescriptionLength = 15;
// The upper bound of the fee spin box, and so the largest fee that can be typed.
constexpr int kMaxFee = 10000000;

QString countsText(const CatalogTransfer::Counts& counts)
{
    // For counts of 2 events, 5 categories and 12 weights, the text reads "종목 2개, 학년부 5개, 체급 12개".
    return u"종목 %1개, 학년부 %2개, 체급 %3개"_s.arg(counts.events)
        .arg(counts.categories)
        .arg(counts.weights);
}

} // namespace

AdminCatalogPage::AdminCatalogPage(AssociationSession& session, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::AdminCatalogPage>()), m_session(session), m_catalog(session)
{
    ui->setupUi(this);
    for (EditGrid* grid : {events(), categories(), weights()}) {
        grid->setAppendAllowed(true);
        // The filter lets eventFilter see each grid view's FocusIn.
        grid->view()->installEventFilter(this);
    }
    events()->setPostHandler([this](int row) { return saveEvent(row); });
    categories()->setPostHandler([this](int row) { return saveCategory(row); });
    weights()->setPostHandler([this](int row) { return saveWeight(row); });
    events()->setDeleteHandler([this](int row) { return deleteEvent(row); },
                               u"이 종목을 지울까요? 종목의 학년부와 체급도 모두 지워집니다."_s);
    categories()->setDeleteHandler([this](int row) { return deleteCategory(row); },
                                   u"이 학년부를 지울까요? 학년부의 체급도 모두 지워집니다."_s);
    weights()->setDeleteHandler([this](int row) { return deleteWeight(row); }, u"이 체급을 지울까요?"_s);

    connect(events(), &EditGrid::currentRowChanged, this, &AdminCatalogPage::eventFocused);
    // After a delete, the lists below are reread for whichever row has become current.
    connect(events(), &EditGrid::rowDeleted, this, &AdminCatalogPage::eventFocused);
    connect(categories(), &EditGrid::currentRowChanged, this, &AdminCatalogPage::categoryFocused);
    connect(categories(), &EditGrid::rowDeleted, this, &AdminCatalogPage::categoryFocused);
    connect(events(), &EditGrid::rowAppended, this, &AdminCatalogPage::eventAppended);
    connect(categories(), &EditGrid::rowAppended, this, &AdminCatalogPage::categoryAppended);
    connect(weights(), &EditGrid::rowAppended, this, &AdminCatalogPage::weightAppended);

    const auto append = [](EditGrid* grid) {
        grid->setFocus();
        grid->appendRow();
    };
    connect(ui->btnAddEvent, &QPushButton::clicked, this, [=, this] { append(events()); });
    connect(ui->btnAddCategory, &QPushButton::clicked, this, [=, this] { append(categories()); });
    connect(ui->btnAddWeight, &QPushButton::clicked, this, [=, this] { append(weights()); });
    // The rows below the one deleted go with it: what was typed there is saved first.
    connect(ui->btnDeleteEvent, &QPushButton::clicked, this, [this] {
        // The calls run bottom-up and stop at the first failed post, so a row that cannot be saved
        // blocks the delete.
        if (weights()->postRow() && categories()->postRow())
            events()->deleteRow(true);
    });
    connect(ui->btnDeleteCategory, &QPushButton::clicked, this, [this] {
        if (weights()->postRow())
            categories()->deleteRow(true);
    });
    connect(ui->btnDeleteWeight, &QPushButton::clicked, this, [this] { weights()->deleteRow(true); });
    connect(ui->btnImportCsv, &QPushButton::clicked, this, &AdminCatalogPage::btnImportCsvClick);
    connect(ui->btnExportCsv, &QPushButton::clicked, this, &AdminCatalogPage::btnExportCsvClick);
    // Enabled by reload once a competition is chosen and the lookups have been read.
    setEnabled(false);
}

AdminCatalogPage::~AdminCatalogPage() = default;

EditGrid* AdminCatalogPage::events() const
{
    return ui->gridEvents;
}

EditGrid* AdminCatalogPage::categories() const
{
    return ui->gridCategories;
}

EditGrid* AdminCatalogPage::weights() const
{
    return ui->gridWeights;
}

QString AdminCatalogPage::feeChangeQuestion(qint64 unpaid, qint64 paid)
{
    // For 3 unpaid and 2 paid registrations, the question names 3 to be recalculated and 2 kept.
    return u"미납 참가신청 %1건은 새 참가비로 다시 계산되고, 완납 %2건은 낸 참가비 그대로 둡니다. 저장할까요?"_s
        .arg(unpaid)
        .arg(paid);
}

void AdminCatalogPage::defineColumns()
{
    // Built by a lambda so that the category grid's fee column is a right-aligned amount with a
    // range of 0 to kMaxFee.
    const auto fee = [] {
        EditColumn column = EditColumn::spin(u"ATT_PRICE"_s, u"참가비"_s, 0, kMaxFee);
        column.display.kind = GridColumn::Kind::Amount;
        column.display.alignment = Qt::AlignRight | Qt::AlignVCenter;
        return column;
    };
    // The choice columns take their lists from m_lookups, so this runs only after the lookups are
    // read.
    events()->setColumns({
        EditColumn::hiddenField(u"ID"_s),
        EditColumn::hiddenField(u"COMPET_ID"_s),
        EditColumn::hiddenField(u"JO_QTY"_s),
        EditColumn::keyedChoice(u"JONGMOK"_s, u"종목"_s, m_lookups.jongmok, u"ID"_s, u"JONGMOK_NAME"_s)
            .widthShare(130),
        EditColumn::keyedChoice(u"SINGLE_GROUP"_s, u"형태"_s, m_lookups.singleGroup, u"ID"_s, u"SG_NAME"_s)
            .widthShare(70),
        EditColumn::keyedChoice(u"JO_KIND"_s, u"조"_s, m_lookups.joKind, u"ID"_s, u"JO_NAME"_s)
            .widthShare(60),
        EditColumn::keyedChoice(u"PUMDAN"_s, u"급"_s, m_lookups.pumdan, u"ID"_s, u"PUMDAN_NAME"_s)
            .widthShare(60),
        EditColumn::choice(u"C_METHODE"_s, u"참가비 방식"_s, {u"팀당"_s, u"인당"_s}).widthShare(80),
        EditColumn::spin(u"ORDER_IDX"_s, u"순서"_s, 0, 999).centred().widthShare(50),
    });
    categories()->setColumns({
        EditColumn::hiddenField(u"ID"_s),
        EditColumn::hiddenField(u"JONGMOK_ID"_s),
        EditColumn::hiddenField(u"C_METHODE"_s),
        EditColumn::hiddenField(u"JO_QTY"_s),
        EditColumn::text(u"K_NAME"_s, u"학년부"_s, kCategoryNameLength).korean().widthShare(110),
        EditColumn::keyedChoice(u"SCHOOL_KIND"_s, u"학교급"_s, m_lookups.schoolKind, u"ID"_s,
                                u"SCHOOL_NAME"_s)
            .widthShare(70),
        EditColumn::keyedChoice(u"SEX_KIND"_s, u"성별"_s, m_lookups.sexKind, u"ID"_s, u"SEX_NAME"_s)
            .widthShare(60),
        fee().widthShare(80),
        EditColumn::spin(u"MAN_CNT"_s, u"인원"_s, 0, 99).centred().widthShare(45),
        EditColumn::spin(u"ORDER_IDX"_s, u"순서"_s, 0, 999).centred().widthShare(45),
    });
    weights()->setColumns({
        EditColumn::hiddenField(u"ID"_s),
        EditColumn::hiddenField(u"CATEGORY_ID"_s),
        EditColumn::text(u"W_NAME"_s, u"체급"_s, kWeightNameLength).korean().widthShare(80),
        EditColumn::text(u"W_DESC"_s, u"설명"_s, kWeightDescriptionLength).widthShare(80),
        EditColumn::spin(u"COL_ID"_s, u"순서"_s, 0, 999).centred().widthShare(45),
    });
}

void AdminCatalogPage::setCompetition(int id)
{
    if (!m_lookupsRead) {
        // If reading the lookups fails, m_lookupsRead stays false and the competition id is left
        // unchanged, so the next call tries again.
        if (!guarded(this, [this] { m_lookups = CatalogLookups::read(m_session.competition); }))
            return;
        m_lookupsRead = true;
        defineColumns();
    }
    m_competitionId = id;
    reload();
}

void AdminCatalogPage::reload()
{
    setEnabled(m_competitionId != 0 && m_lookupsRead);
    // -1 differs from every value currentId returns (0 or a row's ID), so the following
    // eventFocused and categoryFocused always reread.
    m_categoriesOf = -1;
    m_weightsOf = -1;
    // If the events cannot be read, the grid is emptied, so no rows of an earlier competition stay
    // listed.
    if (!guarded(this, [this] { readEvents(); }))
        events()->setRows(RowSet());
    eventFocused();
}

void AdminCatalogPage::readEvents()
{
    events()->setRows(m_competitionId == 0 ? RowSet() : m_catalog.events(m_competitionId));
}

void AdminCatalogPage::readCategories(int eventId)
{
    const RowSet rows = eventId == 0 ? RowSet() : m_catalog.categories(eventId);
    // m_fees keeps each category's stored fee by ID, so that saveCategory can tell whether a fee
    // was changed.
    for (int r = 0; r < rows.rowCount(); ++r)
        m_fees.insert(int(rows.integer(r, u"ID"_s)), rows.integer(r, u"ATT_PRICE"_s));
    categories()->setRows(rows);
}

void AdminCatalogPage::readWeights(int categoryId)
{
    weights()->setRows(categoryId == 0 ? RowSet() : m_catalog.weightClasses(categoryId));
}

int AdminCatalogPage::currentId(const EditGrid* grid)
{
    const int row = grid->currentRow();
    // 0 means no current row; a new, unsaved row also has ID 0.
    return row < 0 ? 0 : int(grid->integer(row, u"ID"_s));
}

int AdminCatalogPage::nextOrder(const EditGrid* grid, const QString& field)
{
    qint64 highest = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        highest = qMax(highest, grid->integer(r, field));
    // Orders 1, 3 and 2 give 4, and an empty grid gives 1.
    return int(highest + 1);
}

void AdminCatalogPage::returnTo(EditGrid* grid, int id)
{
    // The cursor is moved on the next pass of the event loop, after the focus change in progress
    // has finished. If no row has the ID, such as -1, nothing moves.
    QTimer::singleShot(0, grid, [grid, id] {
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (grid->integer(r, u"ID"_s) == id) {
                grid->setCurrentCell(r, grid->currentField());
                return;
            }
        }
    });
}

void AdminCatalogPage::eventFocused()
{
    const int eventId = currentId(events());
    // The same event, or no row again while m_categoriesOf is 0, keeps the lists as they are.
    if (eventId == m_categoriesOf)
        return;
    // Rows typed below belong to the event listed so far.
    if (!weights()->postRow() || !categories()->postRow()) {
        // m_categoriesOf is unchanged, so the cursor goes back to the event whose categories are
        // still listed.
        returnTo(events(), m_categoriesOf);
        return;
    }
    m_categoriesOf = eventId;
    // An unsaved event has ID 0, so nothing can be added under it until it is saved.
    ui->grpCategories->setEnabled(eventId != 0);
    if (!guarded(this, [&] { readCategories(eventId); }))
        categories()->setRows(RowSet());
    // Resetting m_weightsOf makes categoryFocused read weights for the newly listed categories.
    m_weightsOf = -1;
    categoryFocused();
}

void AdminCatalogPage::categoryFocused()
{
    const int categoryId = currentId(categories());
    if (categoryId == m_weightsOf)
        return;
    if (!weights()->postRow()) {
        // A failed post sends the cursor back to the category whose weights are still listed.
        returnTo(categories(), m_weightsOf);
        return;
    }
    m_weightsOf = categoryId;
    ui->grpWeights->setEnabled(categoryId != 0);
    if (!guarded(this, [&] { readWeights(categoryId); }))
        weights()->setRows(RowSet());
}

bool AdminCatalogPage::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a list below saves the row typed in the lists above, so that it is
    // saved and known before anything is added under it.
    if (event->type() == QEvent::FocusIn) {
        // A failed post sends focus back after the focus change that is now running has finished.
        // The event is then passed on, not consumed.
        if (watched == categories()->view() || watched == weights()->view()) {
            if (events()->hasPendingRow() && !events()->postRow())
                QTimer::singleShot(0, events(), [this] { events()->setFocus(); });
        }
        if (watched == weights()->view()) {
            if (categories()->hasPendingRow() && !categories()->postRow())
                QTimer::singleShot(0, categories(), [this] { categories()->setFocus(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool AdminCatalogPage::postPending()
{
    // The posts run bottom-up and stop at the first failure, so true means no grid is left with an
    // unsaved row.
    return weights()->postRow() && categories()->postRow() && events()->postRow();
}

void AdminCatalogPage::eventAppended(int row)
{
    // ID 0 marks the row as new; saveEvent writes back the stored ID.
    events()->setValue(row, u"ID"_s, 0);
    events()->setValue(row, u"COMPET_ID"_s, m_competitionId);
    events()->setValue(row, u"JO_KIND"_s, 0);
    events()->setValue(row, u"PUMDAN"_s, 0);
    events()->setValue(row, u"C_METHODE"_s, 0);
    events()->setValue(row, u"JO_QTY"_s, 0);
    events()->setValue(row, u"ORDER_IDX"_s, nextOrder(events(), u"ORDER_IDX"_s));
}

void AdminCatalogPage::categoryAppended(int row)
{
    const int eventRow = events()->currentRow();
    // With no current event the form is 1. It is then bound to 1 to 3 for MAN_CNT, so a
    // SINGLE_GROUP of 0 gives 1 and 5 gives 3.
    const int form = eventRow < 0 ? 1 : int(events()->integer(eventRow, u"SINGLE_GROUP"_s));
    categories()->setValue(row, u"ID"_s, 0);
    // The parent is the event whose categories are listed, which eventFocused keeps in step with
    // the current event row.
    categories()->setValue(row, u"JONGMOK_ID"_s, m_categoriesOf);
    // A category charges as its event does; a pair has two members, a team three.
    categories()->setValue(row, u"C_METHODE"_s,
                           eventRow < 0 ? 0 : events()->integer(eventRow, u"C_METHODE"_s));
    categories()->setValue(row, u"JO_QTY"_s, 0);
    categories()->setValue(row, u"SCHOOL_KIND"_s, 0);
    categories()->setValue(row, u"SEX_KIND"_s, 0);
    categories()->setValue(row, u"ATT_PRICE"_s, 0);
    categories()->setValue(row, u"MAN_CNT"_s, qBound(1, form, 3));
    categories()->setValue(row, u"ORDER_IDX"_s, nextOrder(categories(), u"ORDER_IDX"_s));
}

void AdminCatalogPage::weightAppended(int row)
{
    weights()->setValue(row, u"ID"_s, 0);
    // The parent is the category whose weights are listed, set by categoryFocused.
    weights()->setValue(row, u"CATEGORY_ID"_s, m_weightsOf);
    weights()->setValue(row, u"COL_ID"_s, nextOrder(weights(), u"COL_ID"_s));
}

bool AdminCatalogPage::saveEvent(int row)
{
    const EditGrid* grid = events();
    return guarded(this, [&] {
        const QVariant id = m_catalog.saveEvent({.id = grid->integer(row, u"ID"_s),
                                                 .competitionId = m_competitionId,
                                                 .jongmok = grid->value(row, u"JONGMOK"_s),
                                                 .singleGroup = grid->value(row, u"SINGLE_GROUP"_s),
                                                 .joKind = grid->integer(row, u"JO_KIND"_s),
                                                 .order = grid->integer(row, u"ORDER_IDX"_s),
                                                 .chargeMethod = grid->integer(row, u"C_METHODE"_s),
                                                 .pumdan = grid->integer(row, u"PUMDAN"_s),
                                                 .joQty = grid->integer(row, u"JO_QTY"_s)});
        events()->setValue(row, u"ID"_s, id);
        // A new event saved where the cursor stays: its categories may be added now.
        if (row == events()->currentRow())
            QTimer::singleShot(0, this, [this] { eventFocused(); });
    });
}

bool AdminCatalogPage::saveCategory(int row)
{
    const EditGrid* grid = categories();
    const int id = int(grid->integer(row, u"ID"_s));
    const qint64 fee = grid->integer(row, u"ATT_PRICE"_s);
    bool saved = false;
    guarded(this, [&] {
        // New rows and categories missing from m_fees count as unchanged, since the default is the
        // fee itself. The question is asked only when registrations exist; declining returns with
        // saved still false, so the post fails and the row stays pending.
        if (id != 0 && m_fees.value(id, fee) != fee) {
            const FeeImpact impact = m_catalog.feeImpact(id);
            if (impact.unpaid + impact.paid > 0 &&
                !Messages::confirm(this, feeChangeQuestion(impact.unpaid, impact.paid)))
                return;
        }
        const QVariant savedId = m_catalog.saveCategory({.id = id,
                                                         .eventId = grid->integer(row, u"JONGMOK_ID"_s),
                                                         .name = grid->text(row, u"K_NAME"_s),
                                                         .order = grid->integer(row, u"ORDER_IDX"_s),
                                                         .fee = fee,
                                                         .schoolKind = grid->integer(row, u"SCHOOL_KIND"_s),
                                                         .sexKind = grid->integer(row, u"SEX_KIND"_s),
                                                         .chargeMethod = grid->integer(row, u"C_METHODE"_s),
                                                         .joQty = grid->integer(row, u"JO_QTY"_s),
                                                         .headCount = grid->integer(row, u"MAN_CNT"_s)});
        categories()->setValue(row, u"ID"_s, savedId);
        // The saved fee becomes the one the next change is compared with.
        m_fees.insert(savedId.toInt(), fee);
        if (row == categories()->currentRow())
            QTimer::singleShot(0, this, [this] { categoryFocused(); });
        saved = true;
    });
    return saved;
}

bool AdminCatalogPage::saveWeight(int row)
{
    const EditGrid* grid = weights();
    return guarded(this, [&] {
        const QVariant id = m_catalog.saveWeightClass({.id = grid->integer(row, u"ID"_s),
                                                       .categoryId = grid->integer(row, u"CATEGORY_ID"_s),
                                                       .name = grid->text(row, u"W_NAME"_s),
                                                       .description = grid->text(row, u"W_DESC"_s),
                                                       .order = grid->integer(row, u"COL_ID"_s)});
        weights()->setValue(row, u"ID"_s, id);
    });
}

bool AdminCatalogPage::deleteEvent(int row)
{
    const int id = int(events()->integer(row, u"ID"_s));
    return guarded(this, [&] { m_catalog.deleteEvent(id); });
}

bool AdminCatalogPage::deleteCategory(int row)
{
    const int id = int(categories()->integer(row, u"ID"_s));
    return guarded(this, [&] { m_catalog.deleteCategory(id); });
}

bool AdminCatalogPage::deleteWeight(int row)
{
    const int id = int(weights()->integer(row, u"ID"_s));
    return guarded(this, [&] { m_catalog.deleteWeightClass(id); });
}

void AdminCatalogPage::btnImportCsvClick()
{
    // Rows being typed are saved first; with no competition chosen there is nothing to import
    // into.
    if (!postPending() || m_competitionId == 0)
        return;
    // Only saved events count, and any of them blocks the import.
    if (events()->savedRowCount() > 0) {
        Messages::information(this,
                              u"이 대회에는 이미 종목이 있습니다. CSV 파일은 종목이 없는 대회에만 가져올 수 "
                              u"있습니다."_s);
        return;
    }
    const QString path =
        QFileDialog::getOpenFileName(this, u"종목 CSV 가져오기"_s, QString(), u"CSV 파일 (*.csv)"_s);
    if (!path.isEmpty())
        importCsvFile(path);
}

void AdminCatalogPage::importCsvFile(const QString& path)
{
    if (!postPending() || m_competitionId == 0)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Messages::error(this, u"\"%1\" 파일을 읽을 수 없습니다: %2"_s.arg(QDir::toNativeSeparators(path),
                                                                          file.errorString()));
        return;
    }
    Catalog catalog;
    try {
        // A CSV error is caught before anything is written, so a bad file changes nothing.
        catalog = CatalogCsv::read(file.readAll(), m_lookups.codes());
    } catch (const CatalogCsvError& e) {
        Messages::error(this, e.message() + u"\n아무것도 가져오지 않았습니다."_s);
        return;
    }
    const CatalogTransfer::Counts counts = CatalogTransfer::count(catalog);
    if (!Messages::confirm(this, u"%1를 이 대회에 가져올까요?"_s.arg(countsText(counts))))
        return;
    // A CatalogCsvError from the write is shown by itself. Either way, reload then shows what is
    // stored.
    try {
        guarded(this, [&] {
            CatalogTransfer::write(m_session.competition, m_competitionId, catalog);
            Messages::information(this, u"%1를 가져왔습니다."_s.arg(countsText(counts)));
        });
    } catch (const CatalogCsvError& e) {
        Messages::error(this, e.message());
    }
    reload();
}

void AdminCatalogPage::btnExportCsvClick()
{
    if (!postPending() || m_competitionId == 0)
        return;
    const QString path =
        QFileDialog::getSaveFileName(this, u"종목 CSV 내보내기"_s, u"종목.csv"_s, u"CSV 파일 (*.csv)"_s);
    if (!path.isEmpty())
        exportCsvFile(path);
}

void AdminCatalogPage::exportCsvFile(const QString& path)
{
    if (!postPending() || m_competitionId == 0)
        return;
    guarded(this, [&] {
        const Catalog catalog = CatalogTransfer::read(m_session.competition, m_competitionId);
        // QSaveFile replaces the target only on a successful commit, so a failed write leaves any
        // existing file as it was.
        QSaveFile file(path);
        const QByteArray bytes = CatalogCsv::write(catalog);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            Messages::error(this, u"\"%1\" 파일에 쓸 수 없습니다: %2"_s.arg(QDir::toNativeSeparators(path),
                                                                            file.errorString()));
            return;
        }
        CatalogTransfer::Counts counts = CatalogTransfer::count(catalog);
        const int leftOut = CatalogCsv::eventsLeftOut(catalog);
        // Events without categories are not in the file, so with 5 events and 1 left out the
        // message reports 4 events and notes the 1.
        counts.events -= leftOut;
        QString text =
            u"%1를 \"%2\"에 저장했습니다."_s.arg(countsText(counts), QDir::toNativeSeparators(path));
        if (leftOut > 0)
            text += u"\n학년부가 없는 종목 %1개는 CSV 파일에 담을 수 없어 빠졌습니다."_s.arg(leftOut);
        Messages::information(this, text);
    });
}
