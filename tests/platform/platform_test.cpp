/*
 * Exercises the platform layer: JSON reading, text handling, log escaping, signals, the manual
 * clock, file storage and the folder lock. The text, JSON and signal tests work purely in memory,
 * while storage and lock tests use temporary folders of their own. Storage objects opened on the
 * same pair of folders share the files there, which is how a failing writer and two competing
 * writers are set against a normal one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/folder_lock.h"
#include "platform/json.h"
#include "platform/signal.h"
#include "platform/storage.h"
#include "platform/text.h"
#include "support/test_game.h"

namespace sy {
namespace {

// Real numbers are cut towards zero, so 3.9 gives 3 and -2.7 gives -2, and values beyond 64 bits
// stop at the nearest limit. A wrong type gives the caller's default, or an empty container for
// lists and objects.
TEST(JsonRead, TypedGettersFallBackOnMissingOrWrongTypes) {
    const json rec =
        json::parse(R"({"i": 3, "r": 3.9, "neg": -2.7, "s": "x", "b": true, "l": [1], "o": {"a": 1},
                                     "huge": 1e30, "tiny": -1e30, "t": "7"})");
    EXPECT_EQ(get_int(rec, "i"), 3);
    EXPECT_EQ(get_int(rec, "r"), 3);
    EXPECT_EQ(get_int(rec, "neg"), -2);
    EXPECT_EQ(get_int(rec, "huge"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(get_int(rec, "tiny"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(get_int(rec, "t", 9), 9) << "text is not a number";
    EXPECT_EQ(get_int(rec, "missing", 5), 5);
    EXPECT_EQ(get_text(rec, "i", "d"), "d");
    EXPECT_EQ(get_bool(rec, "i", false), false);
    EXPECT_DOUBLE_EQ(get_real(rec, "i"), 3.0);
    EXPECT_TRUE(get_list(rec, "o").empty());
    EXPECT_EQ(get_list(rec, "l").size(), 1u);
    EXPECT_TRUE(get_object(rec, "l").empty());
    EXPECT_EQ(get_int(json::array({1}), "i", 4), 4) << "a list is not a record";
}

TEST(JsonRead, ParseNeverThrowsAndDumpSortsWithTwoSpaces) {
    for (const char* bad : {"", "{", "[1,", "nul", "{\"a\":}"})
        EXPECT_FALSE(parse_json(bad).has_value()) << bad;
    const auto v = parse_json(R"({"b": 1, "a": {"d": 2, "c": "雨"}})");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(dump_json(*v), "{\n  \"a\": {\n    \"c\": \"雨\",\n    \"d\": 2\n  },\n  \"b\": 1\n}");
}

TEST(JsonRead, SaturatingArithmetic) {
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(saturating_add(max, 1), max);
    EXPECT_EQ(saturating_add(min, -1), min);
    EXPECT_EQ(saturating_add(2, -5), -3);
    // NaN has no nearest integer, and converting it directly would be undefined behaviour in C++,
    // so it has a fixed result of 0.
    EXPECT_EQ(saturate_to_int(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Text, CountsAndCutsCodePoints) {
    EXPECT_EQ(code_point_count("霜雨江湖"), 4u);
    // The emoji is four bytes long but counts as one, giving 3 for the whole text.
    EXPECT_EQ(code_point_count("ab🙂"), 3u);
    EXPECT_EQ(utf8_left("霜雨江湖", 2), "霜雨");
    EXPECT_EQ(trim("\u3000 柳萤 \n"), "柳萤");
    EXPECT_EQ(to_utf8(to_u32("江湖🙂x")), "江湖🙂x");
}

// Bytes that are no UTF-8 never decode into characters they only look like.
TEST(Text, HardWrapBreaksByCodePointsAndRestartsAtNewlines) {
    // The limit counts code points on the current line: seven characters with a limit of 3 break
    // after the third and the sixth. In the third case the existing newline resets the count, so
    // the next break comes three characters after it.
    const struct {
        const char* text;
        std::size_t max;
        const char* wrapped;
    } cases[] = {
        {"一二三四五六七", 3, "一二三\n四五六\n七"},
        {"一二三", 3, "一二三"},                   // no break at the very end
        {"一二\n三四五六", 3, "一二\n三四五\n六"}, // a newline starts the count again
        {"一二三", 0, "一二三"},                   // 0: left as it is
        {"", 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrap_hard(c.text, c.max), c.wrapped) << c.text << " / " << c.max;
}

TEST(Text, BrokenUtf8ReadsAsReplacementCharacters) {
    // Each byte that cannot be decoded becomes one U+FFFD of its own: the two bytes of a cut
    // character give two marks and the three of a surrogate give three. Decoding goes on right
    // after them, so the good characters around the damage survive. The first broken literal is
    // split before B because a hex escape would otherwise take B as a further digit.
    const struct {
        std::string bytes;
        bool valid;
        std::u32string decoded;
    } cases[] = {
        {"SB", true, U"SB"},
        {"S\xc0\x80"
         "B",
         false, U"S\uFFFD\uFFFDB"},                               // overlong NUL: never "S\0B"
        {"\xed\xa0\x80", false, U"\uFFFD\uFFFD\uFFFD"},           // surrogate half
        {"\xe6\xb1", false, U"\uFFFD\uFFFD"},                     // cut short
        {"\xf4\x90\x80\x80", false, U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
        {"\x80x", false, U"\uFFFDx"},
        {"江\xff湖", false, U"江\uFFFD湖"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << c.bytes;
        EXPECT_EQ(to_u32(c.bytes), c.decoded) << c.bytes;
        // Whatever the input was, decoding and encoding it again has to end in valid UTF-8.
        EXPECT_TRUE(is_valid_utf8(to_utf8(to_u32(c.bytes)))) << c.bytes;
    }
    // The encoder guards its own side as well: a lone surrogate and a value past U+10FFFF are each
    // replaced.
    EXPECT_EQ(to_utf8(std::u32string{U'a', char32_t(0xD800), char32_t(0x110000)}), "a\uFFFD\uFFFD");
}

TEST(Text, LogLinesAreEscapedAndCut) {
    // An escaped byte is written as \x and two capital hex digits. A character that starts before
    // the limit is kept whole: with a limit of 4, 雨 starts at byte 3, so six bytes stay. The
    // number in the tail is the length of the full text, not of what was cut off.
    const struct {
        std::string text;
        std::size_t max;
        std::string line;
    } cases[] = {
        {"存档 1 已保存", 100, "存档 1 已保存"},
        {"a\nb\tc\x7f", 100, "a\\x0Ab\\x09c\\x7F"},
        {"坏\xff\xc0字节", 100, "坏\\xFF\\xC0字节"},
        {std::string(10, 'x'), 4, "xxxx…(共10字节)"},
        {"霜雨江湖", 4, "霜雨…(共12字节)"}, // never cut inside a character
        // Controls beyond ASCII and the marks that turn a line round show as their bytes.
        {"S\xc2\x85"
         "B",
         100, "S\\xC2\\x85B"},
        {"改名成功: S\u202eB", 100, "改名成功: S\\xE2\\x80\\xAEB"},
        {"\u2066a\u200eb\u2028", 100, "\\xE2\\x81\\xA6a\\xE2\\x80\\x8Eb\\xE2\\x80\\xA8"},
        {std::string("S\0B", 3), 100, "S\\x00B"},
        {"a\\x01b", 100, "a\\x01b"}, // an escape already in the text stays as it is
    };
    for (const auto& c : cases)
        EXPECT_EQ(escape_for_log(c.text, c.max), c.line) << c.text;

    // A damaged file of 50 MB in a message makes one short line.
    const std::string huge(50 * 1024 * 1024, '\xff');
    CaptureLog log;
    log.error("存档JSON解析错误: " + huge);
    ASSERT_EQ(log.entries().size(), 1u);
    // Each \xff byte takes four characters once escaped, so this bound holds only if the limit
    // applies to the escaped text. The extra 64 bytes leave room for the tail.
    EXPECT_LT(log.entries()[0].line.size(), Log::MAX_LINE_BYTES + 64);
    EXPECT_NE(log.entries()[0].line.find("\\xFF\\xFF"), std::string::npos);
    EXPECT_NE(log.entries()[0].line.find("字节)"), std::string::npos);

    // Every level goes through the escape; nothing can write a line around it.
    log.clear();
    // The literal is split because \x01B would be read as the single character 0x1B.
    log.info("改名成功: S\x01"
             "B");
    log.warning("a\rb");
    log.error("\u202e");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"改名成功: S\\x01B", "a\\x0Db", "\\xE2\\x80\\xAE"}));
}

TEST(Signals, HandlersMayDisconnectWhileEmitting) {
    Signal<int> s;
    std::vector<int> seen;
    int first = 0;
    // The handler captures the id by reference, since connect returns it only after the handler
    // has been made; by the time of the emit it holds the real value.
    first = s.connect([&](int v) {
        seen.push_back(v);
        s.disconnect(first);
    });
    s.connect([&](int v) { seen.push_back(v * 10); });
    s.emit(1);
    s.emit(2);
    // The first handler removes itself during the first emit, which must not make the second one
    // miss its turn: 1 and 10 come from emit(1), and only 20 from emit(2).
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
    {
        // The Connection owns the subscription, so leaving the block drops it. Nothing is emitted
        // meanwhile, and -1 never gets into the list.
        Connection c = connect_scoped(s, [&](int) { seen.push_back(-1); });
        EXPECT_EQ(s.size(), 2u);
    }
    EXPECT_EQ(s.size(), 1u);
}

// Order groups run low to high, each in connection order; a handler connected while the
// signal runs (in any group) first hears the next emit, and one dropped before that never.
TEST(Signals, OrderGroupsRunInTurnAndNewcomersWaitForTheNextEmit) {
    Signal<> s;
    std::string seen;
    const auto mark = [&](const char* tag) { return [&seen, tag] { seen += tag; }; };
    s.connect_at(20, mark("c"));
    s.connect(mark("a"));
    s.connect_at(10, mark("b"));
    Signal<>::Id dropped = 0;
    bool joined = false;
    s.connect([&] {
        seen += "A";
        // Without this guard the second emit would connect another set of handlers and the final
        // count would be wrong.
        if (joined) return;
        joined = true;
        s.connect_at(-1, mark("x"));
        s.connect_at(30, mark("y"));
        // Group 15 would still be due in this emit, after b and before c, so the mark would show
        // up at once if newcomers were run too early. Being dropped again straight away, it must
        // not appear in the next emit either.
        dropped = s.connect_at(15, mark("!"));
        s.disconnect(dropped);
    });
    s.emit();
    EXPECT_EQ(seen, "aAbc");
    seen.clear();
    s.emit();
    // Plain connect belongs to a group between -1 and 10, so x now comes first and y in group 30
    // last. The six handlers left are x, a, A, b, c and y.
    EXPECT_EQ(seen, "xaAbcy");
    EXPECT_EQ(s.size(), 6u);
}

TEST(Clocks, ManualClockGivesLocalDatesAndMidnights) {
    ManualClock c(1767196800.0, 8 * 3600); // 2026-01-01 00:00 at UTC+8, a Thursday
    LocalDateTime t = c.local_now();
    EXPECT_EQ(t.year, 2026);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.weekday, 4);
    // Month and day are written without leading zeros.
    EXPECT_EQ(c.local_date_string(), "2026-1-1");
    // The step is one day plus 1:02:03.5, so the local time is early on the second of January and
    // its midnight is exactly 86400 seconds after the first one. The monotonic clock started at 0
    // and moved by the same 90123.5 seconds.
    c.advance(86400 + 3723.5);
    EXPECT_EQ(c.local_date_string(), "2026-1-2");
    EXPECT_DOUBLE_EQ(c.local_midnight(c.unix_now()), 1767196800.0 + 86400);
    EXPECT_EQ(c.monotonic_msec(), 90123500);
}

TEST(Storage, AtomicWriteReplacesWholeAndRefusesPathsOutsideItsRoot) {
    test::TempDir content("c"), user("u");
    FileStorage st(content.path().string(), user.path().string());
    EXPECT_TRUE(st.write_atomic("saves/a.dat", "one"));
    EXPECT_TRUE(st.write_atomic("saves/a.dat", "two"));
    EXPECT_EQ(st.read("saves/a.dat").value_or(""), "two");
    EXPECT_EQ(st.list("saves"), std::vector<std::string>{"a.dat"}) << "no temporary file is left";
    // A path that climbs out with .. and an absolute path are both refused. The content root has
    // the same rule for reading, even when the target is in the storage's own user folder.
    EXPECT_FALSE(st.write_atomic("../escape.dat", "x"));
    EXPECT_FALSE(st.read("/etc/passwd").has_value());
    EXPECT_FALSE(st.read_content("../u/saves/a.dat").has_value());
    EXPECT_TRUE(st.remove("saves/a.dat"));
    EXPECT_FALSE(st.exists("saves/a.dat"));
}

// A storage whose open of the temporary file fails, as a full folder or a refused
// permission would make it.
class RefusingStorage final : public FileStorage {
public:
    using FileStorage::FileStorage;

protected:
    // Follows the convention of POSIX open, returning -1 with the reason in errno, so the code
    // under test meets it just as it would a real failure.
    int open_file(const char*, int, unsigned) override {
        errno = EACCES;
        return -1;
    }
};

TEST(Storage, FailedWriteLeavesTheOldFileAndSaysWhy) {
    test::TempDir content("c"), user("u");
    FileStorage st(content.path().string(), user.path().string());
    ASSERT_TRUE(st.write_atomic("saves/a.dat", "old"));
    // Both storages use the same folders, so the refused write aims at the very file that st wrote
    // and reads back afterwards.
    RefusingStorage refusing(content.path().string(), user.path().string());
    const WriteResult r = refusing.write_atomic("saves/a.dat", "new");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, EACCES);
    // The cause names the step that failed, then the system's message and the number; EACCES is 13
    // on Linux.
    EXPECT_EQ(r.cause(), "创建临时文件失败: " + std::generic_category().message(EACCES) + " (errno 13)");
    EXPECT_EQ(st.read("saves/a.dat").value_or(""), "old");
    EXPECT_EQ(WriteResult::success().cause(), "");
}

// Two writers on one file at once, as two game windows on one data folder: every read in
// between finds one writer's whole text, never a mix or a cut.
TEST(Storage, ConcurrentWritersNeverTearAFile) {
    test::TempDir content("c"), user("u");
    FileStorage a(content.path().string(), user.path().string());
    FileStorage b(content.path().string(), user.path().string());
    // The two texts differ in both letter and length, so a mixture or a shortened text equals
    // neither.
    const std::string text_a(200000, 'a'), text_b(150000, 'b');
    // The file has to exist before the threads start, because a read that finds nothing yields an
    // empty string and counts as torn.
    ASSERT_TRUE(a.write_atomic("saves/slot.dat", text_a));
    // Both threads may set this flag, so it is atomic.
    std::atomic<bool> failed_write{false};
    auto writer = [&failed_write](FileStorage& st, const std::string& text) {
        for (int i = 0; i < 40; ++i)
            if (!st.write_atomic("saves/slot.dat", text)) failed_write = true;
    };
    // std::thread copies its arguments; the reference wrappers hand each writer the real storage
    // and save copying the long text.
    std::thread ta(writer, std::ref(a), std::cref(text_a));
    std::thread tb(writer, std::ref(b), std::cref(text_b));
    int torn = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string now = a.read("saves/slot.dat").value_or("");
        if (now != text_a && now != text_b) ++torn;
    }
    ta.join();
    tb.join();
    EXPECT_FALSE(failed_write);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(a.list("saves"), std::vector<std::string>{"slot.dat"}) << "no temporary file is left";
}

TEST(Storage, CopyAndMoveKeepWholeFiles) {
    test::TempDir content("c"), user("u");
    FileStorage st(content.path().string(), user.path().string());
    ASSERT_TRUE(st.write_atomic("saves/a.dat", "first"));
    ASSERT_TRUE(st.copy_atomic("saves/a.dat", "saves/a.dat.bak"));
    // The copy keeps what it copied when the original is replaced.
    ASSERT_TRUE(st.write_atomic("saves/a.dat", "second"));
    EXPECT_EQ(st.read("saves/a.dat.bak").value_or(""), "first");
    // An existing backup is replaced by the newer contents.
    ASSERT_TRUE(st.copy_atomic("saves/a.dat", "saves/a.dat.bak"));
    EXPECT_EQ(st.read("saves/a.dat.bak").value_or(""), "second");
    // Copying onto what already is the same file leaves no stray name behind.
    ASSERT_TRUE(st.copy_atomic("saves/a.dat", "saves/a.dat.bak"));
    EXPECT_EQ(st.list("saves"), (std::vector<std::string>{"a.dat", "a.dat.bak"}));

    // A missing source is reported as ENOENT.
    const WriteResult missing = st.copy_atomic("saves/none.dat", "saves/none.bak");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_FALSE(st.copy_atomic("saves/a.dat", "../out.bak"));

    EXPECT_TRUE(st.move("saves/a.dat", "saves/a.dat.damaged"));
    EXPECT_FALSE(st.exists("saves/a.dat"));
    EXPECT_EQ(st.read("saves/a.dat.damaged").value_or(""), "second");
    // The source was moved away just before, so there is nothing left to move. The next call has a
    // real source but a target outside the root, and the listing below shows that the file stayed
    // where it was.
    EXPECT_FALSE(st.move("saves/a.dat", "saves/b.dat"));
    EXPECT_FALSE(st.move("saves/a.dat.damaged", "../b.dat"));
    EXPECT_EQ(st.list("saves"), (std::vector<std::string>{"a.dat.bak", "a.dat.damaged"}));
}

TEST(Storage, TempFileNamesAreToldApart) {
    // The ending alone is not enough: something must stand before .tmp, so a file called just .tmp
    // is not taken for a temporary one.
    for (const auto& [name, temp] :
         std::vector<std::pair<std::string, bool>>{{"save_slot_1.dat.tmp", true},
                                                   {"save_slot_1.dat.123-4.tmp", true},
                                                   {".tmp", false},
                                                   {"save_slot_1.dat", false},
                                                   {"save_slot_1.dat.bak", false},
                                                   {"tmp", false}})
        EXPECT_EQ(is_temp_file_name(name), temp) << name;
}

TEST(FolderLock, OnlyOneHolderAtATime) {
    test::TempDir dir("lock");
    {
        FolderLock first;
        ASSERT_TRUE(first.acquire(dir.path().string()));
        EXPECT_TRUE(first.held());
        EXPECT_TRUE(first.acquire(dir.path().string())) << "the holder asking again keeps it";
        // Both locks live in the same process, so the lock has to tell holders apart by object and
        // not by process. The refusal comes back at once with EWOULDBLOCK and leaves the first
        // holder in place.
        FolderLock second;
        EXPECT_FALSE(second.acquire(dir.path().string()));
        EXPECT_FALSE(second.held());
        EXPECT_EQ(second.error(), EWOULDBLOCK);
    }
    // Let go with its holder.
    FolderLock later;
    EXPECT_TRUE(later.acquire(dir.path().string()));

    // acquire does not create missing folders and reports ENOENT for them.
    FolderLock nowhere;
    EXPECT_FALSE(nowhere.acquire((dir.path() / "missing" / "deeper").string()));
    EXPECT_EQ(nowhere.error(), ENOENT);
}

} // namespace
} // namespace sy
