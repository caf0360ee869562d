#include "support/test_game.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace sy::test {

namespace {
std::atomic<int> counter{0};

// Under a test, every change to a hero record must go through a call that marks it, or the
// auto-save would leave it out: each checkpoint (every frame, every save, a game's end) fails
// the test for a member changed without one. Benchmarks run no test and keep no copies.
void check_record_marks_in_tests() {
    if (PlayerRecord::checking() || !::testing::UnitTest::GetInstance()->current_test_info()) return;
    PlayerRecord::set_reporter([](const std::string& member) {
        ADD_FAILURE() << "the hero record's member \"" << member << "\" changed without a mark";
    });
}
} // namespace

TempDir::TempDir(const std::string& tag) {
    path_ = fs::temp_directory_path() /
            (tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& rel, const std::string& text) const {
    const fs::path p = path_ / rel;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
}

TestGame::TestGame(Content content, double unix_now) : user_dir_("sy-user"), clock_(unix_now) {
    if (content == Content::Shipped) {
        content_root_ = SHUANGYU_CONTENT_DIR;
    } else {
        content_dir_ = std::make_unique<TempDir>("sy-content");
        content_root_ = content_dir_->path();
    }
    storage_ = std::make_unique<FileStorage>(content_root_.string(), user_dir_.path().string());
    check_record_marks_in_tests();
    make_game();
}

void TestGame::make_game() {
    audio_.made.clear();
    game_ = std::make_unique<Game>(Platform{clock_, rng_, *storage_, log_, vibrator_});
    game_->use_audio(audio_);
    game_->game_manager().set_scene_host(&host_);
}

TestGame::~TestGame() {
    if (game_) game_->player().checkpoint();
}

void TestGame::make_private_content() {
    if (content_dir_) return;
    content_dir_ = std::make_unique<TempDir>("sy-content");
    fs::copy(content_root_, content_dir_->path(), fs::copy_options::recursive);
    content_root_ = content_dir_->path();
    game_.reset();
    // The storage keeps its root, so point a new one at the copy.
    storage_ = std::make_unique<FileStorage>(content_root_.string(), user_dir_.path().string());
    make_game();
}

void TestGame::write_content(const std::string& rel, const std::string& text) {
    make_private_content();
    content_dir_->write(rel, text);
}

void TestGame::remove_content(const std::string& rel) {
    make_private_content();
    fs::remove_all(content_root_ / rel);
}

void TestGame::write_user(const std::string& rel, const std::string& text) { user_dir_.write(rel, text); }

std::string TestGame::read_user(const std::string& rel) const {
    std::ifstream in(user_dir_.path() / rel, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void TestGame::frames(int n, double dt) {
    for (int i = 0; i < n; ++i) {
        clock_.advance(dt);
        game_->game_manager().process(dt);
    }
}

} // namespace sy::test
