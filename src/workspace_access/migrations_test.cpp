#include "workspace_access/migrations.h"

#include <gtest/gtest.h>

#include "support/testing/temp_folder.h"

namespace quillmar::workspace_access {
namespace {

TEST(MigrationsTest, AppliesEachMigrationOnceAndRecordsIt) {
  quillmar::testing::TempFolder folder;
  auto connection = SqliteConnection::open(folder / "quillmar.db");
  ASSERT_TRUE(connection.ok()) << connection.error();
  const auto applied = apply_migrations(*connection, workspace_migrations());
  ASSERT_TRUE(applied.ok()) << applied.error();
  // A second start finds version 1 recorded and leaves the data alone.
  ASSERT_TRUE(connection->execute("INSERT INTO workspaces VALUES('a','{}','t')").ok());
  ASSERT_TRUE(apply_migrations(*connection, workspace_migrations()).ok());

  auto recorded = connection->prepare("SELECT version, description, sql FROM _migrations");
  ASSERT_TRUE(recorded.ok());
  ASSERT_TRUE(*recorded->step());
  EXPECT_EQ(recorded->column_text(0), "1");
  EXPECT_EQ(recorded->column_text(1), "create_workspaces");
  EXPECT_EQ(
      recorded->column_text(2),
      "CREATE TABLE IF NOT EXISTS workspaces (\n id TEXT PRIMARY KEY NOT NULL,\n payload TEXT "
      "NOT NULL CHECK (json_valid(payload)),\n updated_at TEXT NOT NULL\n);\n");
  EXPECT_FALSE(*recorded->step());

  auto rows = connection->prepare("SELECT count(*) FROM workspaces");
  ASSERT_TRUE(rows.ok() && *rows->step());
  EXPECT_EQ(rows->column_text(0), "1");
  // The payload column refuses text that is not JSON.
  EXPECT_FALSE(connection->execute("INSERT INTO workspaces VALUES('b','{','t')").ok());
}

Result<std::string> single_value(SqliteConnection& connection, std::string_view sql) {
  auto statement = connection.prepare(sql);
  if (!statement.ok()) return statement.take_error();
  auto row = statement->step();
  if (!row.ok()) return row.take_error();
  return *row ? statement->column_text(0) : std::string("<no row>");
}

TEST(MigrationsTest, RunsEveryStatementOfAMigration) {
  quillmar::testing::TempFolder folder;
  auto connection = SqliteConnection::open(folder / "quillmar.db");
  ASSERT_TRUE(connection.ok()) << connection.error();
  constexpr Migration kTwoStatements[] = {
      {1, "two_tables",
       "CREATE TABLE a (x TEXT);\n-- then the second\nCREATE TABLE b (y TEXT);\n"}};
  ASSERT_TRUE(apply_migrations(*connection, kTwoStatements).ok());
  EXPECT_EQ(single_value(*connection, "SELECT count(*) FROM sqlite_schema WHERE name IN ('a','b')")
                .value(),
            "2");

  // A failing later statement undoes the earlier ones and records nothing.
  constexpr Migration kFailsHalfway[] = {
      {2, "half", "CREATE TABLE c (x TEXT);\nINSERT INTO missing VALUES (1);"}};
  const auto failed = apply_migrations(*connection, kFailsHalfway);
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error(), "no such table: missing");
  EXPECT_EQ(single_value(*connection, "SELECT count(*) FROM sqlite_schema WHERE name='c'").value(),
            "0");
  EXPECT_EQ(single_value(*connection, "SELECT count(*) FROM _migrations").value(), "1");
  EXPECT_FALSE(connection->in_transaction());
}

TEST(SqliteTest, PreparesExactlyOneStatement) {
  quillmar::testing::TempFolder folder;
  auto connection = SqliteConnection::open(folder / "quillmar.db");
  ASSERT_TRUE(connection.ok()) << connection.error();
  EXPECT_TRUE(connection->prepare("SELECT 1; -- done\n ").ok());
  const auto two = connection->prepare("SELECT 1; SELECT 2");
  ASSERT_FALSE(two.ok());
  EXPECT_EQ(two.error(), "More than one SQL statement where one was expected");
}

TEST(SqliteTest, OpensDefensiveWithAnUntrustedSchema) {
  quillmar::testing::TempFolder folder;
  auto connection = SqliteConnection::open(folder / "quillmar.db");
  ASSERT_TRUE(connection.ok()) << connection.error();
  EXPECT_EQ(single_value(*connection, "PRAGMA trusted_schema").value(), "0");
  ASSERT_TRUE(connection->execute("CREATE TABLE t (x TEXT)").ok());
  // Defensive mode: the schema cannot be rewritten through SQL even with writable_schema.
  ASSERT_TRUE(connection->execute("PRAGMA writable_schema=ON").ok());
  const auto rewritten =
      connection->execute("UPDATE sqlite_schema SET sql='CREATE TABLE t (y TEXT)' WHERE name='t'");
  ASSERT_FALSE(rewritten.ok());
  EXPECT_EQ(rewritten.error(), "table sqlite_master may not be modified");
}

TEST(MigrationsTest, PassesOverAppliedMigrationsWhileAnotherConnectionWrites) {
  quillmar::testing::TempFolder folder;
  auto writer = SqliteConnection::open(folder / "quillmar.db");
  ASSERT_TRUE(writer.ok()) << writer.error();
  ASSERT_TRUE(apply_migrations(*writer, workspace_migrations()).ok());
  ASSERT_TRUE(writer->execute("BEGIN IMMEDIATE").ok());

  // A later start, while the write lock is held, must not need it.
  auto starting = SqliteConnection::open(folder / "quillmar.db");
  ASSERT_TRUE(starting.ok()) << starting.error();
  const auto applied = apply_migrations(*starting, workspace_migrations());
  EXPECT_TRUE(applied.ok()) << applied.error();
  ASSERT_TRUE(writer->execute("ROLLBACK").ok());
}

}  // namespace
}  // namespace quillmar::workspace_access
