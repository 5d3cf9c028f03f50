/*
 * Tests what happens to a connection when its lease ends inside a transaction, and what the
 * read-only open modes allow. The first test goes through the pool, the second opens
 * SqliteConnection directly. Both use a real database file in a temporary folder, so locks and
 * file access are SQLite's own.
 */
#include "workspace_access/connection_pool.h"

#include <gtest/gtest.h>

#include "support/testing/temp_folder.h"

namespace quillmar::workspace_access {
namespace {

TEST(ConnectionPoolTest, ClosesAConnectionReturnedInsideATransaction) {
  quillmar::testing::TempFolder folder;
  auto pool = ConnectionPool::create(folder / "quillmar.db");
  {
    // The inner scope ends this lease before the next acquire. Otherwise the pool would open a
    // second connection while the first still held the write lock.
    auto lease = pool->acquire();
    ASSERT_TRUE(lease.ok()) << lease.error();
    ASSERT_TRUE((*lease)->execute("CREATE TABLE t (x TEXT)").ok());
    // As after a rollback that failed: the write lock is still held when the lease ends.
    ASSERT_TRUE((*lease)->execute("BEGIN IMMEDIATE").ok());
    ASSERT_TRUE((*lease)->execute("INSERT INTO t VALUES ('lost')").ok());
  }
  auto next = pool->acquire();
  ASSERT_TRUE(next.ok()) << next.error();
  // Had the pool kept the old connection, it would be handed out here, still in its transaction.
  // Closing it made SQLite roll back.
  EXPECT_FALSE((*next)->in_transaction());
  // The next lease can write at once, and the abandoned write never became visible.
  ASSERT_TRUE((*next)->execute("BEGIN IMMEDIATE").ok());
  ASSERT_TRUE((*next)->execute("INSERT INTO t VALUES ('kept')").ok());
  ASSERT_TRUE((*next)->execute("COMMIT").ok());
  // group_concat joins all rows into one text, so a surviving first insert would show up beside
  // 'kept'.
  auto rows = (*next)->prepare("SELECT group_concat(x) FROM t");
  ASSERT_TRUE(rows.ok() && *rows->step());
  EXPECT_EQ(rows->column_text(0), "kept");
}

TEST(ConnectionPoolTest, ReadOnlyModesReadTheFileAndRefuseWrites) {
  quillmar::testing::TempFolder folder;
  // Characters that end or escape the path in an SQLite URI.
  const auto file = folder / "a?b#c%41.db";
  {
    // Creates the file and closes it again before the readers open it.
    auto writer = SqliteConnection::open(file);
    ASSERT_TRUE(writer.ok()) << writer.error();
    ASSERT_TRUE(writer->execute("CREATE TABLE t (x TEXT)").ok());
    ASSERT_TRUE(writer->execute("INSERT INTO t VALUES ('kept')").ok());
    EXPECT_FALSE(writer->read_only());
  }
  for (const auto mode : {OpenMode::kReadOnly, OpenMode::kImmutable}) {
    SCOPED_TRACE(static_cast<int>(mode));
    auto reader = SqliteConnection::open(file, mode);
    ASSERT_TRUE(reader.ok()) << reader.error();
    EXPECT_TRUE(reader->read_only());
    auto rows = reader->prepare("SELECT group_concat(x) FROM t");
    ASSERT_TRUE(rows.ok() && *rows->step());
    EXPECT_EQ(rows->column_text(0), "kept");
    EXPECT_EQ(reader->execute("INSERT INTO t VALUES ('lost')").error(),
              "attempt to write a readonly database");
  }
  int code = 0;
  const auto missing = SqliteConnection::open(folder / "missing.db", OpenMode::kReadOnly, &code);
  ASSERT_FALSE(missing.ok());
  // A read-only open does not create a missing file, and the code reaches the caller through the
  // last argument.
  EXPECT_EQ(code, SQLITE_CANTOPEN);
}

}  // namespace
}  // namespace quillmar::workspace_access
