/*
 * Moves a competition's catalogue between the database and the in-memory Catalog. read walks the
 * events, then each event's categories, then each category's weight classes, with one procedure
 * call per event and per category, so the nesting mirrors the database's. write refuses a
 * competition that already has events. It saves the same nesting top-down so that each child gets
 * its parent's SAVED_ID, and on a server refusal it deletes the saved events newest first.
 * CatalogLookups gathers the code lists whose IDs become the CatalogCodes a CSV file is checked
 * against.
 */
#include "services/CatalogTransfer.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "services/CodeTexts.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Collects a lookup's ID column as ints; repeated IDs collapse into one entry, and an empty lookup
// gives an empty set.
QSet<int> idsOf(const RowSet& rows)
{
    QSet<int> ids;
    for (int r = 0; r < rows.rowCount(); ++r)
        ids.insert(int(rows.integer(r, u"ID"_s)));
    return ids;
}

} // namespace

CatalogLookups CatalogLookups::read(Connection& competition)
{
    CatalogLookups lookups;
    lookups.jongmok = competition.selectProcedure(u"JONGMOK_NAME_SEL"_s);
    lookups.singleGroup = competition.selectProcedure(u"SINGLE_GROUP_KIND_LOOKUP"_s);
    lookups.joKind = competition.selectProcedure(u"AB_JO_KIND_LOOKUP"_s);
    lookups.pumdan = competition.selectProcedure(u"PUMDAN_KIND_LOOKUP"_s);
    lookups.sexKind = competition.selectProcedure(u"SEX_KIND_LOOKUP"_s);
    // School divisions come from a hash rather than a procedure. Its keys are sorted so the built
    // rows run in ascending code order: keys {3, 1, 2} give rows 1, 2, 3, whatever order the hash
    // holds them in.
    const QHash<qint64, QString> schools = CodeTexts::schoolKind();
    QList<qint64> keys = schools.keys();
    std::sort(keys.begin(), keys.end());
    QList<QList<QVariant>> rows;
    for (const qint64 key : std::as_const(keys))
        rows.append({key, schools.value(key)});
    // The columns are named as in the procedure lookups, ID and a name, so idsOf reads this set
    // like the others.
    lookups.schoolKind = RowSet({u"ID"_s, u"SCHOOL_NAME"_s}, rows);
    return lookups;
}

CatalogCodes CatalogLookups::codes() const
{
    // The brace order follows CatalogCodes' field order, where schoolKind comes before sexKind,
    // not the order of the lookup members; swapping the two would check each column against the
    // other's codes.
    return {idsOf(jongmok), idsOf(singleGroup), idsOf(joKind),
            idsOf(pumdan),  idsOf(schoolKind),  idsOf(sexKind)};
}

namespace CatalogTransfer {

Catalog read(Connection& competition, int competitionId)
{
    Catalog catalog;
    const RowSet events = competition.selectProcedure(u"APPLIED_JONGMOK_SEL"_s, {{u"C_ID"_s, competitionId}});
    for (int e = 0; e < events.rowCount(); ++e) {
        CatalogEvent event;
        event.jongmok = int(events.integer(e, u"JONGMOK"_s));
        event.singleGroup = int(events.integer(e, u"SINGLE_GROUP"_s));
        event.joKind = int(events.integer(e, u"JO_KIND"_s));
        event.pumdan = int(events.integer(e, u"PUMDAN"_s));
        event.order = int(events.integer(e, u"ORDER_IDX"_s));
        event.chargeMethod = int(events.integer(e, u"C_METHODE"_s));
        // Categories are fetched by the event row's ID, one call per event.
        const RowSet categories =
            competition.selectProcedure(u"APPLIED_KIND_SEL"_s, {{u"J_ID"_s, events.integer(e, u"ID"_s)}});
        for (int c = 0; c < categories.rowCount(); ++c) {
            CatalogCategory category;
            category.name = categories.text(c, u"K_NAME"_s);
            category.order = int(categories.integer(c, u"ORDER_IDX"_s));
            category.fee = categories.integer(c, u"ATT_PRICE"_s);
            category.schoolKind = int(categories.integer(c, u"SCHOOL_KIND"_s));
            category.sexKind = int(categories.integer(c, u"SEX_KIND"_s));
            category.headCount = int(categories.integer(c, u"MAN_CNT"_s));
            // Weight classes are fetched by the category row's ID, one call per category.
            const RowSet weights = competition.selectProcedure(
                u"ATHLETE_WEIGHT_SEL"_s, {{u"CAT_ID"_s, categories.integer(c, u"ID"_s)}});
            for (int w = 0; w < weights.rowCount(); ++w)
                category.weights.append({weights.text(w, u"W_NAME"_s), weights.text(w, u"W_DESC"_s),
                                         int(weights.integer(w, u"COL_ID"_s)), 0});
            event.categories.append(category);
        }
        catalog.append(event);
    }
    return catalog;
}

// Counts every event, including one without categories, which CatalogCsv::write would leave out of
// a file.
Counts count(const Catalog& catalog)
{
    Counts counts;
    for (const CatalogEvent& e : catalog) {
        ++counts.events;
        for (const CatalogCategory& c : e.categories) {
            ++counts.categories;
            counts.weights += int(c.weights.size());
        }
    }
    return counts;
}

Counts write(Connection& competition, int competitionId, const Catalog& catalog)
{
    // The check runs before the loop, so a competition that already has events is refused before
    // any save is attempted.
    if (!competition.selectProcedure(u"APPLIED_JONGMOK_SEL"_s, {{u"C_ID"_s, competitionId}}).isEmpty())
        throw CatalogCsvError(u"이 대회에는 이미 종목이 있습니다. CSV 파일은 종목이 없는 대회에만 가져올 수 "
                              u"있습니다."_s);
    QList<qint64> written; // the events saved so far, undone on a refusal
    int line = 0;          // the row being written
    try {
        for (const CatalogEvent& e : catalog) {
            // line is set before each save so that the catch names the row of the part that
            // failed. One file row holds an event, a category and a weight, so for one category
            // with weights on rows 2 and 3, a failure on the event, the category or the first
            // weight reports row 2, and a failure on the second weight reports row 3.
            line = e.line;
            const qint64 eventId =
                competition
                    .selectProcedure(u"ADM_EVENT_SAVE"_s, {{u"ID"_s, 0},
                                                           {u"COMPET_ID"_s, competitionId},
                                                           {u"JONGMOK"_s, e.jongmok},
                                                           {u"SINGLE_GROUP"_s, e.singleGroup},
                                                           {u"JO_KIND"_s, e.joKind},
                                                           {u"ORDER_IDX"_s, e.order},
                                                           {u"C_METHODE"_s, e.chargeMethod},
                                                           {u"PUMDAN"_s, e.pumdan},
                                                           {u"JO_QTY"_s, 0}})
                    .integer(u"SAVED_ID"_s);
            // The ID is recorded right after the event is saved, so the undo also removes an event
            // whose later category or weight save failed.
            written.append(eventId);
            for (const CatalogCategory& c : e.categories) {
                line = c.line;
                // The category charges as its event does: the file has one column for both.
                const qint64 categoryId =
                    competition
                        .selectProcedure(u"ADM_CATEGORY_SAVE"_s, {{u"ID"_s, 0},
                                                                  {u"JONGMOK_ID"_s, eventId},
                                                                  {u"K_NAME"_s, c.name},
                                                                  {u"ORDER_IDX"_s, c.order},
                                                                  {u"ATT_PRICE"_s, double(c.fee)},
                                                                  {u"SCHOOL_KIND"_s, c.schoolKind},
                                                                  {u"SEX_KIND"_s, c.sexKind},
                                                                  {u"C_METHODE"_s, e.chargeMethod},
                                                                  {u"JO_QTY"_s, 0},
                                                                  {u"MAN_CNT"_s, c.headCount}})
                        .integer(u"SAVED_ID"_s);
                // Weight saves return nothing this code uses, so their IDs are not kept.
                for (const CatalogWeight& w : c.weights) {
                    line = w.line;
                    competition.selectProcedure(u"ADM_WEIGHT_SAVE"_s, {{u"ID"_s, 0},
                                                                       {u"CATEGORY_ID"_s, categoryId},
                                                                       {u"W_NAME"_s, w.name},
                                                                       {u"W_DESC"_s, w.description},
                                                                       {u"COL_ID"_s, w.order}});
                }
            }
        }
    } catch (const DbError& e) {
        // Undone newest first; a failure here leaves the rest for the user to see.
        try {
            // Only event IDs are tracked and deleted; categories and weight classes are saved
            // under those events.
            for (auto it = written.crbegin(); it != written.crend(); ++it)
                competition.executeProcedure(u"ADM_EVENT_DEL"_s, {{u"ID"_s, *it}});
        } catch (const DbError& undo) {
            // Both messages are kept: the refusal with its row, and the one that stopped the undo.
            throw CatalogCsvError(u"%1행: %2\n가져온 종목을 되돌리지 못했습니다: %3"_s.arg(line).arg(
                e.message(), undo.message()));
        }
        // Reached only after every saved event was deleted without error.
        throw CatalogCsvError(u"%1행: %2\n아무것도 가져오지 않았습니다."_s.arg(line).arg(e.message()));
    }
    // The counts are taken from the catalogue, not from the server's answers; they match what was
    // saved because any refusal throws before here.
    return count(catalog);
}

} // namespace CatalogTransfer
