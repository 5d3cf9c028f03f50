#include "workspace_access/migrations.h"

#include <gtest/gtest.h>

#include "support/testing/temp_folder.h"

namespace quillmar::workspace_access {
namespace {

TEST(MigrationsTest, AppliesEachMigrationOnceAndRecordsIt) {
  quillmar::testing::TempFolder folder;
  auto connection = SqliteConnection::open(folder / "quillmar.db");
  ASSERT_TRUE(connection.ok()) << connection.error();
  ASSERT_TRUE(apply_migrations(*connection, workspace_migrations()).ok());
  // A second start finds version 1 recorded and leaves the data alone.
  ASSERT_TRUE(connection->execute("INSERT INTO workspaces VALUES('a','{}','t')").ok());
  ASSERT_TRUE(apply_migrations(*connection, workspace_migrations()).ok());

  auto recorded = connection->prepare("SELECT version, description, sql FROM _migrations");
  ASSERT_TRUE(recorded.ok());
  ASSERT_TRUE(*recorded->step());
  EXPECT_EQ(recorded->column_text(0), "1");
  EXPECT_EQ(recorded->column_text(1), "create_workspaces");
  EXPECT_EQ(recorded->column_text(2),
            "CREATE TABLE IF NOT EXISTS workspaces (\n id TEXT PRIMARY KEY NOT NULL,\n payload TEXT "
            "NOT NULL CHECK (json_valid(payload)),\n updated_at TEXT NOT NULL\n);\n");
  EXPECT_FALSE(*recorded->step());

  auto rows = connection->prepare("SELECT count(*) FROM workspaces");
  ASSERT_TRUE(rows.ok() && *rows->step());
  EXPECT_EQ(rows->column_text(0), "1");
  // The payload column refuses text that is not JSON.
  EXPECT_FALSE(connection->execute("INSERT INTO workspaces VALUES('b','{','t')").ok());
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
