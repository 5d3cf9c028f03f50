// hold_write_lock DATABASE: takes SQLite's write lock on DATABASE (BEGIN IMMEDIATE), prints
// "locked" and keeps the lock until its standard input ends; then rolls back and exits. Stands in
// for another process that holds the database longer than the program's busy timeout.
#include <sqlite3.h>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: hold_write_lock DATABASE\n";
    return 2;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::cerr << "hold_write_lock: " << sqlite3_errmsg(db) << '\n';
    sqlite3_close(db);
    return 1;
  }
  std::cout << "locked" << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
  }
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return 0;
}
