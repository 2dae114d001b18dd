#pragma once

#include "db/RowSet.h"

#include <QString>
#include <QVariant>

struct AssociationSession;

// One event as the console's catalogue list holds it (ADM_EVENT_SAVE's inputs). The
// event's code and form are sent as chosen: a row without them sends NULL, which
// the server refuses in its own words.
struct CatalogEventRow
{
    qint64 id = 0; // 0 for a new event
    int competitionId = 0;
    QVariant jongmok;
    QVariant singleGroup;
    qint64 joKind = 0;
    qint64 order = 0;
    qint64 chargeMethod = 0;
    qint64 pumdan = 0;
    qint64 joQty = 0;
};

// One category (ADM_CATEGORY_SAVE's inputs).
struct CatalogCategoryRow
{
    int id = 0; // 0 for a new category
    qint64 eventId = 0;
    QString name;
    qint64 order = 0;
    qint64 fee = 0; // whole won
    qint64 schoolKind = 0;
    qint64 sexKind = 0;
    qint64 chargeMethod = 0;
    qint64 joQty = 0;
    qint64 headCount = 0;
};

// One weight class (ADM_WEIGHT_SAVE's inputs).
struct CatalogWeightRow
{
    qint64 id = 0; // 0 for a new weight class
    qint64 categoryId = 0;
    QString name;
    QString description;
    qint64 order = 0;
};

// The entries a category's fee change reaches (ADM_CATEGORY_FEE_IMPACT): the unpaid
// ones are charged the new fee, the paid ones keep what they paid.
struct FeeImpact
{
    qint64 unpaid = 0;
    qint64 paid = 0;
};

// The association's catalogue of its competitions, row by row: events, their
// categories and the categories' weight classes, read, saved and deleted through
// the console's procedures on the session's competition connection, and the
// catalogue's names the entries are shown with. Every call throws DbError.
class AssociationCatalog
{
public:
    explicit AssociationCatalog(AssociationSession& session);

    RowSet events(int competitionId) const;        // APPLIED_JONGMOK_SEL
    RowSet categories(int eventId) const;          // APPLIED_KIND_SEL
    RowSet weightClasses(qint64 categoryId) const; // ATHLETE_WEIGHT_SEL

    // Each save returns the saved row's ID as the server typed it: a list that
    // takes it keeps its column's type.
    QVariant saveEvent(const CatalogEventRow& event) const;          // ADM_EVENT_SAVE
    FeeImpact feeImpact(int categoryId) const;                       // ADM_CATEGORY_FEE_IMPACT
    QVariant saveCategory(const CatalogCategoryRow& category) const; // ADM_CATEGORY_SAVE
    QVariant saveWeightClass(const CatalogWeightRow& weight) const;  // ADM_WEIGHT_SAVE

    // An event goes with its categories, a category with its weight classes.
    void deleteEvent(int id) const;       // ADM_EVENT_DEL
    void deleteCategory(int id) const;    // ADM_CATEGORY_DEL
    void deleteWeightClass(int id) const; // ADM_WEIGHT_DEL

    // The names the entries of a competition are shown with, in the catalogue's order.
    RowSet weightClassNames() const;               // ATHLETE_WEIGHT_LOOKUP2: every weight class's ID, W_NAME
    RowSet eventNames(int competitionId) const;    // JONGMOK_MIX_LOOKUP
    RowSet categoryNames(int competitionId) const; // CATEGORY_MIX_LOOKUP

private:
    AssociationSession& m_session;
};
