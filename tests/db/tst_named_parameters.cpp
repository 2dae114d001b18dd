// The named parameters of a statement (":NAME") turned into the server's "?", with
// the names in order: what counts as a name and where a colon is only text.
#include "db/NamedParameters.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Each row gives a statement, the text expected back with every ":NAME" replaced by "?", and the
// names in the order they appear; everything that is not a parameter must come back unchanged,
// character for character.
class TestNamedParameters : public QObject
{
    Q_OBJECT

private slots:
    void toPositional_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("names");

        QTest::newRow("no parameters")
            << u"select 1 from rdb$database"_s << u"select 1 from rdb$database"_s << QStringList();
        QTest::newRow("a name at the very end") << u"select a from t where id = :ID"_s
                                                << u"select a from t where id = ?"_s << QStringList{u"ID"_s};
        QTest::newRow("names kept as written, in order")
            << u"update t set a = :Alpha where b = :beta"_s << u"update t set a = ? where b = ?"_s
            << QStringList{u"Alpha"_s, u"beta"_s};
        // A repeated name is listed once per occurrence, so the positional list always has one
        // name for each "?" and a caller binding by position must supply the value again for each
        // place.
        QTest::newRow("a repeated name is listed each time")
            << u"where a = :X or b = :X"_s << u"where a = ? or b = ?"_s << QStringList{u"X"_s, u"X"_s};
        QTest::newRow("digits, underscores and $ inside a name")
            << u"values (:a1, :_b, :c_d$2)"_s << u"values (?, ?, ?)"_s
            << QStringList{u"a1"_s, u"_b"_s, u"c_d$2"_s};
        QTest::newRow("a name in Hangul")
            << u"where n = :이름"_s << u"where n = ?"_s << QStringList{u"이름"_s};
        // A name stops at the first character that is not a letter, digit, underscore or $, so
        // ":c.d" yields the name "c" and leaves ".d" in the text.
        QTest::newRow("a name ends at an operator or a dot")
            << u"select :a+:b, :c.d"_s << u"select ?+?, ?.d"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
        // A name must begin with a letter (Hangul counts, as the row above shows) or an
        // underscore; a colon followed by anything else, or by nothing, is copied as it stands.
        QTest::newRow("a colon before a digit, a blank, $ or the end is text")
            << u"select :1, : a, :$x, :"_s << u"select :1, : a, :$x, :"_s << QStringList();
        // The first colon is followed by another colon rather than a name start, so it stays as
        // text; the second then starts the name "b", giving "a:?".
        QTest::newRow("of two colons the first is text, the second starts a name")
            << u"select a::b"_s << u"select a:?"_s << QStringList{u"b"_s};
        QTest::newRow("a colon inside single quotes")
            << u"select ':a' from t where x = :b"_s << u"select ':a' from t where x = ?"_s
            << QStringList{u"b"_s};
        // The doubled quote keeps the literal going, so ":a" after "it''s" is still inside the
        // quotes and stays as text.
        QTest::newRow("a doubled quote inside a literal")
            << u"select 'it''s :a' from t where x = :b"_s << u"select 'it''s :a' from t where x = ?"_s
            << QStringList{u"b"_s};
        QTest::newRow("a colon inside a double-quoted identifier")
            << u"select \"A:B\" from t where x = :c"_s << u"select \"A:B\" from t where x = ?"_s
            << QStringList{u"c"_s};
        QTest::newRow("comment marks inside quotes are text")
            << u"select '--', '/*', :a"_s << u"select '--', '/*', ?"_s << QStringList{u"a"_s};
        // A line comment covers only the rest of its line; after the newline ":b" is a parameter
        // again.
        QTest::newRow("a line comment ends at its line")
            << u"select 1 -- :a\nfrom t where x = :b"_s << u"select 1 -- :a\nfrom t where x = ?"_s
            << QStringList{u"b"_s};
        QTest::newRow("a line comment at the end")
            << u"select :a -- :b"_s << u"select ? -- :b"_s << QStringList{u"a"_s};
        // The apostrophes in "it's" and "don't" sit inside comments; if they opened a literal,
        // ":a" and ":b" would be swallowed as text.
        QTest::newRow("a quote inside a comment opens nothing")
            << u"-- it's\nselect :a /* don't */ , :b"_s << u"-- it's\nselect ? /* don't */ , ?"_s
            << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("a block comment")
            << u"select /* :a */ :b"_s << u"select /* :a */ ?"_s << QStringList{u"b"_s};
        QTest::newRow("a block comment over lines")
            << u"select /* :a\n:b */ :c"_s << u"select /* :a\n:b */ ?"_s << QStringList{u"c"_s};
        // An unclosed comment or quote raises no error: the rest of the statement is copied
        // through as text.
        QTest::newRow("an unclosed block comment runs to the end")
            << u"select :a /* :b"_s << u"select ? /* :b"_s << QStringList{u"a"_s};
        QTest::newRow("an unclosed quote runs to the end")
            << u"select :a, ':b"_s << u"select ?, ':b"_s << QStringList{u"a"_s};
        QTest::newRow("a minus and a slash alone are operators")
            << u"select 4 - :a / :b"_s << u"select 4 - ? / ?"_s << QStringList{u"a"_s, u"b"_s};
    }
    void toPositional()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QFETCH(QStringList, names);
        // The global qualifier is needed because this slot is itself named toPositional; without
        // it the call would resolve to the member.
        const PositionalStatement statement = ::toPositional(sql);
        QCOMPARE(statement.sql, expected);
        QCOMPARE(statement.names, names);
    }
};

QTEST_GUILESS_MAIN(TestNamedParameters)
#include "tst_named_parameters.moc"
