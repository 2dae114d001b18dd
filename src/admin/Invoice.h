#pragma once

#include "db/RowSet.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <memory>

class QTextDocument;

// What an entry's fee is made of, from its category's fee, the event's way of
// counting and the competition's repeat-entry discount.
struct FeeFacts
{
    int singleGroup = 1;    // 1 individual, 2 pair, 3 team
    int perPerson = 0;      // the event's C_METHODE: 1 the fee is per member
    double categoryFee = 0; // the category's fee now (PRICE_ORG)
    double fee = 0;         // the entry's fee (ATT_PRICE)
    int count = 1;          // ATHLETE_CNT
    double discount = 0;    // the competition's DISCOUNT_PRICE
};

// One Korean line that explains the fee: "학년부 참가비", "학년부 참가비 30,000원 -
// 중복 신청 할인 10,000원", "1인 30,000원 × 2명", "팀당 50,000원", or, for a fee the
// rules of today do not give (a fee paid before the category's fee changed), that
// it was the fee when entered or paid.
QString feeExplanation(const FeeFacts& facts);

// A center's invoice ("청구서") for one competition: every entry with its fee and
// how the fee comes about, the members of pair and team entries, the total, what is
// paid, what is still due and the competition's bank account. Made like the
// client's entry sheet: one document, saved as PDF.
struct Invoice
{
    QString association;
    QString competition;
    QString center;
    QString director;
    QDate date;
    QString bankInfo;
    double discount = 0;
    // The center's rows of ADM_ENTRY_LIST, of ADM_MEMBER_LIST, and weight class names by id.
    RowSet entries;
    RowSet members;
    QHash<qint64, QString> weights;

    double total() const;
    double paid() const;
    double due() const { return total() - paid(); }

    std::unique_ptr<QTextDocument> document() const;
    // False when the file cannot be written.
    bool savePdf(const QString& path) const;
};
