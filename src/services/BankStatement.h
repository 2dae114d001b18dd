#pragma once

#include "core/UserError.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One deposit of a bank statement.
struct Deposit
{
    int row = 0;       // the record's number in the file, counting the header's
    QString depositor; // as the bank wrote it
    qint64 amount = 0; // whole won
    QDate date;        // invalid when the bank's text reads as no date
    QString dateText;  // as the bank wrote it
};

// A bank statement that cannot be read, in one Korean sentence.
class BankStatementError : public UserError
{
public:
    using UserError::UserError;
};

// The deposits of a Korean bank's CSV export (internet banking's "거래내역 저장").
//
// Encoding: UTF-8 with or without a byte-order mark; anything that is not valid
// UTF-8 is read as CP949 (EUC-KR and its extension, the Windows exports).
// Separator: comma, or tab where the header line splits by tabs only.
// Header: the first of the file's first 30 records that names a column of each of
// the three kinds below, matched by name without blanks and without a trailing
// unit in brackets ("입금액(원)"); where several names of a kind stand, the one
// earlier in its list wins. Title lines above the header are passed over.
// Rows: an empty or zero amount is no deposit (a withdrawal line) and is passed
// over, as is a row whose type column (구분, 입출금구분, 거래구분) says 출금 or 지급.
// Amounts are whole won, with or without thousands separators, "원" or "₩".
namespace BankStatement {

QStringList depositorColumns(); // 입금자명, 입금자, 보낸분, 의뢰인, 의뢰인명, 기재내용, 적요, 내용
QStringList dateColumns(); // 거래일시, 거래일자, 거래일, 입금일시, 입금일자, 입금일, 날짜, 일자
QStringList amountColumns(); // 입금액, 입금금액, 맡기신금액, 입금, 금액
QStringList kindColumns();   // 구분, 입출금구분, 거래구분

// The file's text: UTF-8 (byte-order mark or not) or CP949. Throws when CP949
// cannot be read on this system.
QString decode(const QByteArray& bytes);

// Whole won from "30,000", "30000원", "₩ 1,250,000", "30,000.00"; nothing for
// anything else. An empty text reads as 0.
std::optional<qint64> readAmount(const QString& text);
// The date at the start of "2027-01-05 14:23:11", "2027.01.05", "2027/1/5",
// "20270105"; invalid for anything else.
QDate readDate(const QString& text);

// Every deposit of the file, in file order. Throws BankStatementError naming what
// is missing (the header) or the row that cannot be read.
QList<Deposit> read(const QByteArray& bytes);

} // namespace BankStatement
