#include "store/Connection.h"

#include "store/Recordset.h"
#include "support/StoreTestDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sqlite3.h>

#include <future>
#include <thread>

using namespace marlet;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(marlet::SqlDialect)

namespace {

// Another program's connection: opens the file itself and holds a write lock for a while.
class LockHolder
{
public:
    LockHolder(const QString& path, int holdMilliseconds)
    {
        std::promise<void> locked;
        m_locked = locked.get_future();
        m_thread = std::thread([path, holdMilliseconds, promise = std::move(locked)]() mutable {
            sqlite3* db = nullptr;
            sqlite3_open(path.toUtf8().constData(), &db);
            sqlite3_exec(
                db, "BEGIN IMMEDIATE; INSERT INTO \"capt\" (\"caption\") VALUES ('HELD')", nullptr, nullptr, nullptr);
            promise.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMilliseconds));
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        m_locked.wait();
    }
    ~LockHolder() { m_thread.join(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    std::future<void> m_locked;
    std::thread m_thread;
};

long countRows(Connection& connection, const QString& statement)
{
    Recordset rs;
    return rs.Open(statement, connection) ? rs.RecordCount() : -1;
}

// Writes with a busy timeout of 0 from a connection of another program: fails at once if any lock is
// still held.
bool otherProgramCanWrite(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    const int rc = sqlite3_exec(db, "INSERT INTO \"capt\" (\"caption\") VALUES ('OTHER')", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

void addTicket(Connection& connection, const QString& name, bool member, const QString& group)
{
    QVERIFY2(connection.Execute(Statement(u"INSERT INTO Account (TicketGrp,TicketNo,Username,Password,Time,Member,NEW) "
                                          u"Values ('{}','000','{}','PW',{},{},true)"_s,
                 {group, name, 3600, member ? -1 : 0})),
        qPrintable(connection.lastError()));
}

} // namespace

class TestConnection : public QObject
{
    Q_OBJECT

private slots:
    void testConnectionStrings_data();
    void testConnectionStrings();
    void testOpenAndClose();
    void testSecondOpenFailsQuietlyAndLeavesTheConnection();
    void testMissingFileIsNotCreated();
    void testFileThatIsNoDatabaseFails();
    void testPostgresServerThatIsNotThere();
    void testShownConnectionLeavesOutThePassword();
    void testClosedConnectionRefusesStatements();
    void testRowsAffected();
    void testBadStatementFailsWithoutThrowing_data();
    void testBadStatementFailsWithoutThrowing();
    void testQuoteInAValueFailsAsASyntaxError();
    void testNowComesFromTheClock();
    void testAPatternRunAgainTakesItsNewValuesAndTime();
    void testLockOfAnotherProgramIsWaitedFor();
    void testWaitForALockIsBounded();
    void testNoTransactionOutlivesACall();
    void testMultiTableDeleteRemovesTheTicketAndItsMember();
    void testDeleteFromAConditionIsRefused();
    void testTwoConnectionsAtOnce();
    void testADamagedFileIsNeitherReadNorWrittenAfterItsFirstError();
};

void TestConnection::testConnectionStrings_data()
{
    QTest::addColumn<QString>("connectionString");
    QTest::addColumn<SqlDialect>("dialect");
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("ok");
    QTest::newRow("a bare path") << u"/data/cafe.db"_s << SqlDialect::Sqlite << u"/data/cafe.db"_s << true;
    QTest::newRow("an sqlite: prefix") << u"sqlite:/data/cafe.db"_s << SqlDialect::Sqlite << u"/data/cafe.db"_s << true;
    QTest::newRow("a provider string") << u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/cafe.db;Persist "
                                          u"Security Info=False"_s
                                       << SqlDialect::Sqlite << u"/data/cafe.db"_s << true;
    QTest::newRow("a provider string with a quoted source in any case")
        << u"provider=x; data source = \"/data/my cafe.db\" ;"_s << SqlDialect::Sqlite << u"/data/my cafe.db"_s << true;
    QTest::newRow("a PostgreSQL URI") << u"postgresql://marlet@localhost/cafe"_s << SqlDialect::Postgres
                                      << u"postgresql://marlet@localhost/cafe"_s << true;
    QTest::newRow("a short PostgreSQL URI")
        << u"postgres://localhost/cafe"_s << SqlDialect::Postgres << u"postgres://localhost/cafe"_s << true;
    QTest::newRow("PostgreSQL's key=value form")
        << u"host=/run/cafe port=5433 dbname=cafe user=marlet"_s << SqlDialect::Postgres
        << u"host=/run/cafe port=5433 dbname=cafe user=marlet"_s << true;
    QTest::newRow("PostgreSQL's key=value form starting with the database")
        << u"dbname = cafe"_s << SqlDialect::Postgres << u"dbname = cafe"_s << true;
    QTest::newRow("an SQLite file whose name holds an equals sign")
        << u"/data/a=b.db"_s << SqlDialect::Sqlite << u"/data/a=b.db"_s << true;
    QTest::newRow("an empty string") << u"  "_s << SqlDialect::Sqlite << QString() << false;
    QTest::newRow("a provider string without a source")
        << u"Provider=x;User ID=admin;"_s << SqlDialect::Sqlite << QString() << false;
    QTest::newRow("an sqlite: prefix alone") << u"sqlite:"_s << SqlDialect::Sqlite << QString() << false;
    QTest::newRow("another kind of database")
        << u"mysql://cafe:secret@db/cafe"_s << SqlDialect::Sqlite << QString() << false;
}

void TestConnection::testConnectionStrings()
{
    QFETCH(QString, connectionString);
    QFETCH(SqlDialect, dialect);
    QFETCH(QString, location);
    QFETCH(bool, ok);
    const ConnectionTarget target = parseConnectionString(connectionString);
    QCOMPARE(target.ok(), ok);
    QCOMPARE(target.location, location);
    QCOMPARE(target.dialect, dialect);
}

void TestConnection::testOpenAndClose()
{
    test::StoreTestDatabase store;
    QVERIFY2(store.isValid(), qPrintable(store.error()));
    Connection connection;
    QCOMPARE(connection.State(), 0);
    QVERIFY(connection.Open(store.connectionString()));
    QCOMPARE(connection.State(), 1);
    QCOMPARE(connection.connectionString(), store.connectionString());
    QCOMPARE(connection.dialect(), SqlDialect::Sqlite);
    connection.Close();
    QCOMPARE(connection.State(), 0);
    connection.Close();
    QCOMPARE(connection.State(), 0);
    QVERIFY(connection.Open(store.path()));
    QCOMPARE(countRows(connection, u"Select * from Users"_s), 1L);
}

void TestConnection::testSecondOpenFailsQuietlyAndLeavesTheConnection()
{
    test::StoreTestDatabase first;
    test::StoreTestDatabase second;
    Connection connection;
    QVERIFY(connection.Open(first.connectionString()));
    QVERIFY(connection.Execute(u"INSERT INTO Capt (Caption) Values ('FIRST')"_s));
    QVERIFY(!connection.Open(second.connectionString()));
    QCOMPARE(connection.lastError(), u"Operation is not allowed when the object is open."_s);
    QCOMPARE(connection.State(), 1);
    QCOMPARE(connection.connectionString(), first.connectionString());
    QCOMPARE(countRows(connection, u"Select * from Capt where Caption = 'FIRST'"_s), 1L);
}

void TestConnection::testMissingFileIsNotCreated()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"missing.db"_s);
    Connection connection;
    QVERIFY(!connection.Open(path));
    QCOMPARE(connection.State(), 0);
    QCOMPARE(connection.lastError(), u"Could not find file '%1'."_s.arg(path));
    QVERIFY(!QFile::exists(path));
}

void TestConnection::testFileThatIsNoDatabaseFails()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"notes.db"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    Connection connection;
    QVERIFY(!connection.Open(file.fileName()));
    QCOMPARE(connection.State(), 0);
    QVERIFY2(connection.lastError().contains(u"not a database"_s), qPrintable(connection.lastError()));
}

void TestConnection::testPostgresServerThatIsNotThere()
{
    Connection connection;
    QVERIFY(!connection.Open(u"postgresql://marlet@/cafe?host=/nonexistent-marlet-folder"_s));
    QVERIFY2(connection.lastError().startsWith(u"The PostgreSQL server could not be reached: "_s),
        qPrintable(connection.lastError()));
    QCOMPARE(connection.State(), 0);
}

void TestConnection::testShownConnectionLeavesOutThePassword()
{
    QCOMPARE(
        shownConnection(u"postgresql://marlet:s3cret@db.cafe/tickets"_s), u"postgresql://marlet@db.cafe/tickets"_s);
    QCOMPARE(shownConnection(u"host=db dbname=tickets password='a b' user=x"_s),
        u"host=db dbname=tickets password=... user=x"_s);
    QCOMPARE(shownConnection(u"postgresql://marlet@db.cafe/tickets"_s), u"postgresql://marlet@db.cafe/tickets"_s);
}

void TestConnection::testClosedConnectionRefusesStatements()
{
    Connection connection;
    long affected = 7;
    QVERIFY(!connection.Execute(u"Delete * from Capt"_s, &affected));
    QCOMPARE(connection.lastError(), u"Operation is not allowed when the object is closed."_s);
    QCOMPARE(affected, 7L);
}

void TestConnection::testRowsAffected()
{
    test::StoreTestDatabase store;
    Connection& connection = store.connection();
    long affected = -1;
    QVERIFY(connection.Execute(u"INSERT INTO Capt (Caption) Values ('A')"_s, &affected));
    QCOMPARE(affected, 1L);
    QVERIFY(connection.Execute(u"INSERT INTO Capt (Caption) Values ('B')"_s));
    QVERIFY(connection.Execute(u"INSERT INTO Capt (Caption) Values ('C')"_s));
    QVERIFY(connection.Execute(Statement(u"Delete * from Capt where Caption <> '{}'"_s, {u"a"_s}), &affected));
    QCOMPARE(affected, 2L);
    QVERIFY(connection.Execute(u"Delete * from Capt where Caption = 'Z'"_s, &affected));
    QCOMPARE(affected, 0L);
    QVERIFY(connection.Execute(u"Select * from Capt"_s, &affected));
    QCOMPARE(affected, 0L);
    QCOMPARE(countRows(connection, u"Select * from Capt"_s), 1L);
}

void TestConnection::testBadStatementFailsWithoutThrowing_data()
{
    QTest::addColumn<QString>("statement");
    QTest::newRow("a misspelt keyword") << u"Selec * from Account"_s;
    QTest::newRow("a table that does not exist") << u"Select * from Tickets"_s;
    QTest::newRow("a column that does not exist") << u"Select * from Account where Colour = 'RED'"_s;
    QTest::newRow("an unfinished string") << u"Select * from Account where Username = 'ABC"_s;
    QTest::newRow("an empty statement") << QString();
}

void TestConnection::testBadStatementFailsWithoutThrowing()
{
    QFETCH(QString, statement);
    test::StoreTestDatabase store;
    long affected = 5;
    QVERIFY(!store.connection().Execute(statement, &affected));
    QVERIFY(!store.connection().lastError().isEmpty());
    QCOMPARE(affected, 5L);
    QCOMPARE(store.connection().State(), 1);
}

void TestConnection::testQuoteInAValueFailsAsASyntaxError()
{
    test::StoreTestDatabase store;
    Connection& connection = store.connection();
    QVERIFY(!connection.Execute(Statement(u"Delete * from Users where Username = '{}'"_s, {u"x' OR '1'='1"_s})));
    QVERIFY2(connection.lastError().contains(u"yntax error"_s), qPrintable(connection.lastError()));
    QVERIFY(!connection.Execute(Statement(u"INSERT INTO Capt (Caption) Values ('{}')"_s, {u"O'NEIL"_s})));
    QCOMPARE(countRows(connection, u"Select * from Users"_s), 1L);
    QCOMPARE(countRows(connection, u"Select * from Capt"_s), 0L);
}

void TestConnection::testNowComesFromTheClock()
{
    test::StoreTestDatabase store;
    Connection& connection = store.connection();
    const QDateTime fixed(QDate(2024, 2, 29), QTime(13, 45, 30));
    connection.setClock([fixed] { return fixed; });
    QCOMPARE(connection.now(), fixed);
    QVERIFY2(connection.Execute(u"insert into Rechargeinfo (ReChargeType,Rechargetime,Rechargeduser,timedate, "
                                u"Member,Username) Values ('MANUAL',30,'ABC',Now,'NO','ABC')"_s),
        qPrintable(connection.lastError()));
    Recordset rs;
    QVERIFY(rs.Open(u"Select * from Rechargeinfo"_s, connection));
    QCOMPARE(rs.value(u"timedate"_s), QVariant(fixed));
    QCOMPARE(rs.value(u"Rechargetime"_s), QVariant(qint64(30)));
}

void TestConnection::testAPatternRunAgainTakesItsNewValuesAndTime()
{
    // The connection keeps the translation of a pattern; each run still binds its own values, reads
    // the clock afresh and refuses its own bad values.
    test::StoreTestDatabase store;
    Connection& connection = store.connection();
    QDateTime clock(QDate(2024, 2, 29), QTime(13, 45, 30));
    connection.setClock([&clock] { return clock; });
    const QString pattern = u"insert into Rechargeinfo (ReChargeType,Rechargetime,Rechargeduser,timedate, "
                            u"Member,Username) Values ('MANUAL',{},'{}',Now,'NO','{}')"_s;
    QVERIFY2(connection.Execute(Statement(pattern, {30, u"ABC"_s, u"ABC"_s})), qPrintable(connection.lastError()));
    clock = clock.addSecs(90);
    QVERIFY2(connection.Execute(Statement(pattern, {45, u"DEF"_s, u"DEF"_s})), qPrintable(connection.lastError()));
    QVERIFY(!connection.Execute(Statement(pattern, {60, u"O'NEIL"_s, u"X"_s})));
    QVERIFY2(connection.lastError().contains(u"yntax error"_s), qPrintable(connection.lastError()));
    QVERIFY(!connection.Execute(Statement(pattern, {u"sixty"_s, u"GHI"_s, u"GHI"_s})));
    QCOMPARE(connection.lastError(), u"Syntax error in number in query expression 'sixty'."_s);
    QVERIFY(!connection.Execute(Statement(pattern, {75, u"JKL"_s})));
    QVERIFY2(connection.Execute(Statement(pattern, {15, u"MNO"_s, u"MNO"_s})), qPrintable(connection.lastError()));

    Recordset rs;
    QVERIFY(rs.Open(u"Select * from Rechargeinfo order by Rechargetime"_s, connection));
    QCOMPARE(rs.RecordCount(), 3L);
    QCOMPARE(rs.value(u"Rechargeduser"_s), QVariant(u"MNO"_s));
    QCOMPARE(rs.value(u"timedate"_s), QVariant(clock));
    QVERIFY(rs.MoveNext());
    QCOMPARE(rs.value(u"Rechargeduser"_s), QVariant(u"ABC"_s));
    QCOMPARE(rs.value(u"timedate"_s), QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30))));
    QVERIFY(rs.MoveNext());
    QCOMPARE(rs.value(u"Rechargeduser"_s), QVariant(u"DEF"_s));
    QCOMPARE(rs.value(u"Rechargetime"_s), QVariant(qint64(45)));
    QCOMPARE(rs.value(u"timedate"_s), QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 47, 0))));
}

void TestConnection::testLockOfAnotherProgramIsWaitedFor()
{
    test::StoreTestDatabase store;
    Connection connection;
    connection.setBusyTimeout(3000);
    QVERIFY(connection.Open(store.connectionString()));
    QElapsedTimer timer;
    {
        const LockHolder holder(store.path(), 300);
        timer.start();
        QVERIFY2(
            connection.Execute(u"INSERT INTO Capt (Caption) Values ('MINE')"_s), qPrintable(connection.lastError()));
    }
    QVERIFY2(timer.elapsed() >= 200, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(countRows(connection, u"Select * from Capt"_s), 2L);
}

void TestConnection::testWaitForALockIsBounded()
{
    test::StoreTestDatabase store;
    Connection connection;
    connection.setBusyTimeout(200);
    QVERIFY(connection.Open(store.connectionString()));
    const LockHolder holder(store.path(), 1500);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!connection.Execute(u"INSERT INTO Capt (Caption) Values ('MINE')"_s));
    const qint64 waited = timer.elapsed();
    QVERIFY2(waited >= 150 && waited < 1200, qPrintable(QString::number(waited)));
    QVERIFY2(connection.lastError().contains(u"locked"_s), qPrintable(connection.lastError()));
}

void TestConnection::testNoTransactionOutlivesACall()
{
    test::StoreTestDatabase store;
    Connection& connection = store.connection();
    QVERIFY(connection.Execute(u"INSERT INTO Capt (Caption) Values ('A')"_s));
    QVERIFY(otherProgramCanWrite(store.path()));
    QVERIFY(!connection.Execute(u"INSERT INTO Nowhere (Caption) Values ('A')"_s));
    QVERIFY(otherProgramCanWrite(store.path()));
    Recordset rs;
    QVERIFY(rs.Open(u"Select * from Capt"_s, connection, CursorType::Static, LockType::Optimistic));
    QVERIFY(otherProgramCanWrite(store.path()));
    QVERIFY(rs.setValue(u"Caption"_s, u"B"_s));
    QVERIFY(otherProgramCanWrite(store.path()));
    QVERIFY(rs.Update());
    QVERIFY(otherProgramCanWrite(store.path()));
}

void TestConnection::testMultiTableDeleteRemovesTheTicketAndItsMember()
{
    test::StoreTestDatabase store;
    Connection& connection = store.connection();
    addTicket(connection, u"MEMBER1"_s, true, u"M001"_s);
    addTicket(connection, u"MEMBER2"_s, true, u"M002"_s);
    addTicket(connection, u"PLAIN1"_s, false, u"M001"_s);
    for (const QString& id : {u"M001"_s, u"M002"_s})
        QVERIFY(connection.Execute(Statement(u"INSERT INTO Members (Member_ID,Surname) Values ('{}','DOE')"_s, {id})));
    long affected = 0;
    QVERIFY2(connection.Execute(Statement(u"Delete account.*,members.* from Account,Members where account.member=true "
                                          u"and account.ticketgrp=members.member_id and account.username='{}'"_s,
                                    {u"member1"_s}),
                 &affected),
        qPrintable(connection.lastError()));
    QCOMPARE(affected, 2L);
    QCOMPARE(countRows(connection, u"Select * from Account where Username = 'MEMBER1'"_s), 0L);
    QCOMPARE(countRows(connection, u"Select * from Members where Member_ID = 'M001'"_s), 0L);
    QCOMPARE(countRows(connection, u"Select * from Account"_s), 2L);
    QCOMPARE(countRows(connection, u"Select * from Members"_s), 1L);
}

void TestConnection::testDeleteFromAConditionIsRefused()
{
    test::StoreTestDatabase store;
    Connection& connection = store.connection();
    addTicket(connection, u"PLAIN1"_s, false, u"G1"_s);
    long affected = 9;
    QVERIFY(!connection.Execute(u"DELETE account.* FROM member=false and TicketInfo"_s, &affected));
    QVERIFY(!connection.lastError().isEmpty());
    QCOMPARE(affected, 9L);
    QCOMPARE(countRows(connection, u"Select * from Account"_s), 1L);
}

void TestConnection::testTwoConnectionsAtOnce()
{
    test::StoreTestDatabase store;
    Connection other;
    QVERIFY(other.Open(store.connectionString()));
    QVERIFY(store.connection().Execute(u"INSERT INTO Capt (Caption) Values ('ONE')"_s));
    QCOMPARE(countRows(other, u"Select * from Capt"_s), 1L);
    other.Close();
    QCOMPARE(countRows(store.connection(), u"Select * from Capt"_s), 1L);
}

void TestConnection::testADamagedFileIsNeitherReadNorWrittenAfterItsFirstError()
{
    test::StoreTestDatabase store;
    for (int i = 0; i < 300; ++i)
        addTicket(store.connection(), u"NAME%1"_s.arg(i), false, u"261121100000"_s);
    store.connection().Close();
    QVERIFY(test::damageTable(store.path(), "account"));
    const QByteArray damaged = test::fileDigest(store.path());

    Connection connection;
    QVERIFY2(connection.Open(store.connectionString()), qPrintable(connection.lastError()));
    // Tables on sound pages work until the damage shows.
    QCOMPARE(countRows(connection, u"Select * from Users"_s), 1L);
    const QString damage = u"The database is damaged (database disk image is malformed). Nothing more is read from "
                           u"it or written to it; restore it from a backup."_s;
    QCOMPARE(countRows(connection, u"Select * from Account where Username = 'NAME7'"_s), -1L);
    QVERIFY(!connection.Execute(u"INSERT INTO Capt (Caption) Values ('AFTER')"_s));
    QCOMPARE(connection.lastError(), damage);
    Recordset users;
    QVERIFY(!users.Open(u"Select * from Users"_s, connection));
    QCOMPARE(users.lastError(), damage);
    QVERIFY(!connection.Execute(u"DELETE FROM Capt"_s));
    connection.Close();
    QCOMPARE(test::fileDigest(store.path()), damaged);
    QVERIFY(!QFile::exists(store.path() + u"-wal"_s) || QFileInfo(store.path() + u"-wal"_s).size() == 0);
}

QTEST_GUILESS_MAIN(TestConnection)
#include "TestConnection.moc"
