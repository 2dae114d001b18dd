#pragma once

#include "db/RowSet.h"
#include "services/AssociationCatalog.h"
#include "services/CompetitionAdministration.h"
#include "services/DrawList.h"
#include "services/EntryFilter.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class AdminEntriesPage;
}
struct AssociationSession;

// The association's page of one competition's entries and their money: every
// entry of every center, filtered by center, event, category, paid state and a
// search text, with the sums by center below; marking entries or whole centers
// paid or unpaid (the only place the paid state changes), matching a bank
// statement against what the centers owe, and the hand-over to the draw (CSV and
// spreadsheet files, one row per athlete) and the centers' invoices.
class AdminEntriesPage : public QWidget
{
    Q_OBJECT

public:
    explicit AdminEntriesPage(AssociationSession& session, QWidget* parent = nullptr);
    ~AdminEntriesPage() override;

    int competitionId() const { return m_competitionId; }
    // The entries read last (ADM_ENTRY_LIST) and the filter as chosen.
    const RowSet& entries() const { return m_entries; }
    const EntryFilter& filter() const { return m_filter; }

    // What the buttons do once the user has chosen a file; false (after the error
    // box) when nothing was written or read.
    bool importDeposits(const QString& path);
    bool saveDrawList(const QString& path, bool spreadsheet);
    bool saveInvoice(int centerId, const QString& path);
    // The draw's rows as the database has them now.
    DrawList drawList();

public slots:
    // Shows the competition's entries (read from the server).
    void setCompetition(int id);
    void refresh();

private slots:
    void filterChanged();
    void eventChanged();
    void btnEntriesPaidClick();
    void btnEntriesUnpaidClick();
    void btnCenterPaidClick();
    void btnCenterUnpaidClick();
    void btnImportDepositsClick();
    void btnExportCsvClick();
    void btnExportXlsxClick();
    void btnInvoiceClick();

private:
    void defineColumns();
    void readCompetition();
    void readEntries();
    void fillFilterChoices();
    void showTotals();
    // The paid state the server has just stored for the rows `changed` picks, taken
    // into the list as read (reading 200,000 entries again would take seconds); the
    // sums by center are read again.
    void takePaidState(const std::function<bool(int row)>& changed, bool paid);
    void markSelectedEntries(bool paid);
    void markFocusedCenter(bool paid);
    int centerIdOfFocus() const;
    void exportDrawList(bool spreadsheet);

    std::unique_ptr<Ui::AdminEntriesPage> ui;
    AssociationSession& m_session;
    CompetitionAdministration m_competitions;
    AssociationCatalog m_catalog;
    int m_competitionId = 0;
    QString m_competitionName;
    QString m_bankInfo;
    double m_discount = 0;
    RowSet m_entries;
    RowSet m_events;     // JONGMOK_MIX_LOOKUP: the catalogue's order
    RowSet m_categories; // CATEGORY_MIX_LOOKUP
    RowSet m_weights;    // ATHLETE_WEIGHT_LOOKUP2
    QList<EntryFilter::Facts> m_facts;
    EntryFilter m_filter;
    bool m_filling = false; // the choices are being refilled: no filtering meanwhile
};
