#pragma once

#include <QString>
#include <QtGlobal>

class CompetitionData;
struct NewEntry;

// Writes new entries (APPLIED_ATHLETE_INS) under keys stamped from the clock, so
// that no entry is lost when another workstation stamped the same key first. A key
// is the center's own (the server stamps the entry's key of its own beneath it), so
// only another workstation of the same center can take it: two of them saving in
// the same millisecond stamp the same A_GUID, and the server refuses the second
// with E_ENTRY_KEY_TAKEN, writing nothing. The entry is found afterwards by the key
// it was sent with, which the center's lists show. Only that refusal is
// answered, by stamping again and inserting once more: with a stamp later than the
// refused key, or else the refused key + 1. After kKeyTries refusals in a row the
// last one goes to the caller. Any other failure goes to the caller at once and is
// never repeated (the insert may have failed for a reason a second one would not
// mend, or may even have reached the server).
class NewEntries
{
public:
    static constexpr int kKeyTries = 10;

    explicit NewEntries(CompetitionData& competitionData);

    // One entry (the entry dialog): entry.A_GUID holds the key stamped when saving
    // began; on return it holds the key the entry was stored under.
    void Insert(NewEntry& entry);

    // A batch: the athlete at position n (from 0) gets the key stamp + n + 1. After
    // a refused key the refused athlete and every one after it move on, still
    // consecutive, past a new stamp (or past the refused key when the clock has not
    // moved beyond it). BeginBatch starts the range; InsertInBatch sets entry.A_GUID
    // and inserts.
    void BeginBatch(qint64 stamp);
    void InsertInBatch(NewEntry& entry, qsizetype n);

    // How many keys were refused as taken and stamped again so far (for the load
    // benchmark's account).
    int keysRetaken() const { return m_keysRetaken; }

private:
    // Inserts entry; on E_ENTRY_KEY_TAKEN asks nextKey for the key to try next.
    template <typename NextKey> void insertRetaking(NewEntry& entry, NextKey nextKey);

    CompetitionData& m_data;
    qint64 m_batchBase = 0;
    int m_keysRetaken = 0;
};
