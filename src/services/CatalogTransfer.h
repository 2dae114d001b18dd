#pragma once

#include "db/RowSet.h"
#include "services/CatalogCsv.h"

class Connection;

// The code lists of the catalogue: the code procedures' rows (ID and its text) and
// the school divisions, which have no procedure of their own.
struct CatalogLookups
{
    RowSet jongmok;     // ID, JONGMOK_NAME
    RowSet singleGroup; // ID, SG_NAME
    RowSet joKind;      // ID, JO_NAME
    RowSet pumdan;      // ID, PUMDAN_NAME
    RowSet sexKind;     // ID, SEX_NAME
    RowSet schoolKind;  // ID, SCHOOL_NAME

    // Throws DbError.
    static CatalogLookups read(Connection& competition);
    // The codes a CSV file may use.
    CatalogCodes codes() const;
};

// A competition's catalogue between the database and the CSV layout. Widget-free.
namespace CatalogTransfer {

// Events, categories and weight classes of the competition in their orders.
// Throws DbError.
Catalog read(Connection& competition, int competitionId);

// Writes the catalogue into a competition without events, through the console's
// save procedures, and returns the number of events, categories and weight classes
// written. A competition that has events already is refused before anything is
// written; a row the server refuses undoes what was written (the events go with
// their categories and weight classes) and throws CatalogCsvError naming that row
// with the server's sentence.
struct Counts
{
    int events = 0;
    int categories = 0;
    int weights = 0;
};
Counts write(Connection& competition, int competitionId, const Catalog& catalog);

// What the catalogue holds.
Counts count(const Catalog& catalog);

} // namespace CatalogTransfer
