#pragma once

#include <QString>

// What the entry windows say of an entry the association has marked paid, before
// the director tries; the server refuses with the same sentences.
namespace PaidEntries {

// Its event, category, weight class, athlete, fee, head count and members stay.
inline QString fixed()
{
    using namespace Qt::StringLiterals;
    return u"납부가 확인된 참가신청은 도장에서 바꿀 수 없습니다. 바꾸려면 협회에 문의하세요."_s;
}

} // namespace PaidEntries
