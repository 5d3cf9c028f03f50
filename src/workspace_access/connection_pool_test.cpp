#include "workspace_access/connection_pool.h"

#include <gtest/gtest.h>

#include "support/testing/temp_folder.h"

namespace quillmar::workspace_access {
namespace {

TEST(ConnectionPoolTest, ClosesAConnectionReturnedInsideATransaction) {
  quillmar::testing::TempFolder folder;
  auto pool = ConnectionPool::create(folder / "quillmar.db");
  {
    auto lease = pool->acquire();
    ASSERT_TRUE(lease.ok()) << lease.error();
    ASSERT_TRUE((*lease)->execute("CREATE TABLE t (x TEXT)").ok());
    // As after a rollback that failed: the write lock is still held when the lease ends.
    ASSERT_TRUE((*lease)->execute("BEGIN IMMEDIATE").ok());
    ASSERT_TRUE((*lease)->execute("INSERT INTO t VALUES ('lost')").ok());
  }
  auto next = pool->acquire();
  ASSERT_TRUE(next.ok()) << next.error();
  EXPECT_FALSE((*next)->in_transaction());
  // The next lease can write at once, and the abandoned write never became visible.
  ASSERT_TRUE((*next)->execute("BEGIN IMMEDIATE").ok());
  ASSERT_TRUE((*next)->execute("INSERT INTO t VALUES ('kept')").ok());
  ASSERT_TRUE((*next)->execute("COMMIT").ok());
  auto rows = (*next)->prepare("SELECT group_concat(x) FROM t");
  ASSERT_TRUE(rows.ok() && *rows->step());
  EXPECT_EQ(rows->column_text(0), "kept");
}

}  // namespace
}  // namespace quillmar::workspace_access
