/*
 * Sends each new entry through CompetitionData::addEntry and, when the server refuses its key as
 * taken, picks a later key and tries again, counting each retake.
 */
#include "services/NewEntries.h"

#include "core/Clock.h"
#include "core/EntryKey.h"
#include "db/DbError.h"
#include "services/CompetitionData.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The server's refusal of a key another entry already has (server/sql/competition).
const QString kKeyTaken = u"E_ENTRY_KEY_TAKEN"_s;

qint64 stampNow()
{
    return EntryKeyStamp(Clock::now()).toLongLong();
}

} // namespace

NewEntries::NewEntries(CompetitionData& competitionData) : m_data(competitionData) {}

template <typename NextKey> void NewEntries::insertRetaking(NewEntry& entry, NextKey nextKey)
{
    for (int attempt = 1;; ++attempt) {
        try {
            m_data.addEntry(entry);
            return;
        } catch (const DbError& e) {
            if (e.exceptionName() != kKeyTaken || attempt == kKeyTries)
                throw;
        }
        ++m_keysRetaken;
        entry.A_GUID = QString::number(nextKey(entry.A_GUID.toLongLong()));
    }
}

void NewEntries::Insert(NewEntry& entry)
{
    // Refused key 1000 while the clock still stamps 1000 gives 1001; a clock already at 1005 gives
    // 1005.
    insertRetaking(entry, [](qint64 refused) { return std::max(stampNow(), refused + 1); });
}

void NewEntries::BeginBatch(qint64 stamp)
{
    m_batchBase = stamp;
}

void NewEntries::InsertInBatch(NewEntry& entry, qsizetype n)
{
    entry.A_GUID = QString::number(m_batchBase + n + 1);
    insertRetaking(entry, [this, n](qint64 refused) {
        // This athlete's key, and with it the rest of the range, moves past both.
        const qint64 key = std::max(stampNow() + 1, refused + 1);
        // Resetting the base keeps the rest consecutive: with base 500, n = 2 tries 503; if that
        // is refused with the clock at 503, the key becomes 504 and the base 501, so athlete 3
        // then gets 505.
        m_batchBase = key - n - 1;
        return key;
    });
}
