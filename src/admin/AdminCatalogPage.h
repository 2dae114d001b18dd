#pragma once

#include "services/AssociationCatalog.h"
#include "services/CatalogTransfer.h"

#include <QHash>
#include <QWidget>
#include <memory>

class EditGrid;
struct AssociationSession;

namespace Ui {
class AdminCatalogPage;
}

// The console's "종목·학년부·체급" page: the catalogue of the competition being
// worked on in three editable lists, each following the focused row of the one
// before: the events, the categories of the focused event (fee, school division,
// sex, team size) and the weight classes of the focused category. A row is saved as
// the cursor leaves it; before a changed fee is saved the page says what happens to
// the entries. The whole catalogue goes out to and comes in from a CSV file.
class AdminCatalogPage : public QWidget
{
    Q_OBJECT

public:
    explicit AdminCatalogPage(AssociationSession& session, QWidget* parent = nullptr);
    ~AdminCatalogPage() override;

    int competitionId() const { return m_competitionId; }
    EditGrid* events() const;
    EditGrid* categories() const;
    EditGrid* weights() const;

    // The sentence the page asks before a fee change is saved.
    static QString feeChangeQuestion(qint64 unpaid, qint64 paid);

public slots:
    // Shows the catalogue of competition id (0: none).
    void setCompetition(int id);
    // Reads the catalogue of the same competition again.
    void reload();
    // Saves the rows typed and not saved yet (weight class, category, event). False
    // when one was refused: it stays as typed.
    bool postPending();
    void btnImportCsvClick();
    void btnExportCsvClick();
    // The CSV import and export of the file at path (the buttons choose it first).
    void importCsvFile(const QString& path);
    void exportCsvFile(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void defineColumns();
    // The lists below follow the focused row: a row typed in them is saved first,
    // and when it is refused the focus goes back to its parent row.
    void eventFocused();
    void categoryFocused();
    void readEvents();
    void readCategories(int eventId);
    void readWeights(int categoryId);
    bool saveEvent(int row);
    bool saveCategory(int row);
    bool saveWeight(int row);
    bool deleteEvent(int row);
    bool deleteCategory(int row);
    bool deleteWeight(int row);
    void eventAppended(int row);
    void categoryAppended(int row);
    void weightAppended(int row);
    // The ID of the current row of grid, 0 when there is none or it is not saved.
    static int currentId(const EditGrid* grid);
    static int nextOrder(const EditGrid* grid, const QString& field);
    // Puts grid's cursor back on the row with that ID after the running move.
    void returnTo(EditGrid* grid, int id);

    std::unique_ptr<Ui::AdminCatalogPage> ui;
    AssociationSession& m_session;
    AssociationCatalog m_catalog;
    CatalogLookups m_lookups;
    bool m_lookupsRead = false;
    int m_competitionId = 0;
    int m_categoriesOf = 0;    // the event whose categories are listed
    int m_weightsOf = 0;       // the category whose weight classes are listed
    QHash<int, qint64> m_fees; // category ID -> its fee as read or last saved
};
