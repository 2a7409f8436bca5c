/*
 * Lays thumbnails out on labelled PNG pages, grouped by the first folder of their path. The
 * calling thread first groups and sorts the pictures and cuts the groups into a flat list of
 * pages, which is only read from then on. Worker threads, with the caller among them, claim pages
 * through an atomic counter, draw each on a Canvas of its own and save it. The pages point into
 * the groups and into the caller's thumbnails, so both must stay unchanged until the threads are
 * joined.
 */
#include "tools/assetgen/core/ContactSheet.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <map>
#include <thread>

#include "tools/assetgen/core/Art.h"

namespace assetgen {
namespace {

// A full page holds 56 pictures and measures 1600 by 1094 pixels: 8 * 200 across, 44 + 7 * 150
// down.
constexpr int kColumns = 8;
constexpr int kRows = 7;
constexpr int kCellW = 200;
constexpr int kCellH = 150;
constexpr int kHeader = 44;

std::string groupOf(const std::string& path) {
    const std::size_t first = path.find('/');
    if (first == std::string::npos) {
        return "root";
    }
    // Only the first folder counts, so "ui/icons/a.png" and "ui/b.png" share the group "ui".
    return path.substr(0, first);
}

// Compares paths with digit runs as numbers ("a/2.png" < "a/10.png").
bool naturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t ei = i;
            std::size_t ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            // Equal values with different zero padding, such as "02" and "2", count as the same
            // and the comparison goes on behind them. Each run has to fit in a long long, because
            // stoll throws otherwise.
            const long long na = std::stoll(a.substr(i, ei - i));
            const long long nb = std::stoll(b.substr(j, ej - j));
            if (na != nb) {
                return na < nb;
            }
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) {
                return a[i] < b[j];
            }
            ++i;
            ++j;
        }
    }
    // When one path is used up, the one with less left sorts first. Two used-up paths give false
    // in both directions, as the strict ordering of std::sort requires.
    return a.size() - i < b.size() - j;
}

// Backdrop that makes transparent parts of a picture visible. Tiles at the right and bottom are
// trimmed to the box: a width of 180 takes 22 full tiles and one of 4 pixels.
void checker(Canvas& c, Box b) {
    for (int y = static_cast<int>(b.y); y < b.bottom(); y += 8) {
        for (int x = static_cast<int>(b.x); x < b.right(); x += 8) {
            const bool dark =
                ((x - static_cast<int>(b.x)) / 8 + (y - static_cast<int>(b.y)) / 8) % 2;
            c.rect({static_cast<float>(x), static_cast<float>(y), std::min(8.0f, b.right() - x),
                    std::min(8.0f, b.bottom() - y)},
                   dark ? rgb(150, 150, 156) : rgb(190, 190, 196));
        }
    }
}

}  // namespace

int writeContactSheets(const std::vector<Plan::Thumbnail>& thumbnails, const std::string& dir) {
    // Map nodes do not move, so the pages can keep pointers to the keys and item lists; iteration
    // also gives the groups in name order.
    std::map<std::string, std::vector<const Plan::Thumbnail*>> groups;
    for (const Plan::Thumbnail& t : thumbnails) {
        groups[groupOf(t.output.path)].push_back(&t);
    }
    std::error_code ec;
    // The error_code form reports a failure without throwing.
    std::filesystem::create_directories(dir, ec);
    struct Page {
        const std::string* group;
        const std::vector<const Plan::Thumbnail*>* items;
        std::size_t page;
        std::size_t pageCount;
    };
    std::vector<Page> work;
    for (auto& [group, items] : groups) {
        // Natural order inside a folder: frame 2 before frame 10.
        std::sort(items.begin(), items.end(),
                  [](const Plan::Thumbnail* a, const Plan::Thumbnail* b) {
                      return naturalLess(a->output.path, b->output.path);
                  });
        const std::size_t perPage = kColumns * kRows;
        // Rounds up: 56 pictures make one page and 57 make two.
        const std::size_t pageCount = (items.size() + perPage - 1) / perPage;
        for (std::size_t page = 0; page < pageCount; ++page) {
            work.push_back({&group, &items, page, pageCount});
        }
    }
    std::atomic<std::size_t> next{0};
    std::atomic<int> pages{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        // The atomic increment hands each index to one worker only, so no page is drawn twice and
        // no lock is needed. A worker stops at the first index past the end.
        for (std::size_t w = next++; w < work.size(); w = next++) {
            const std::string& group = *work[w].group;
            const auto& items = *work[w].items;
            const std::size_t page = work[w].page;
            const std::size_t pageCount = work[w].pageCount;
            const std::size_t perPage = kColumns * kRows;
            const std::size_t begin = page * perPage;
            const std::size_t end = std::min(items.size(), begin + perPage);
            // The last page is only as high as it needs to be: 10 pictures take 2 rows, giving 344
            // pixels.
            const int rows = static_cast<int>((end - begin + kColumns - 1) / kColumns);
            Canvas c(kColumns * kCellW, kHeader + rows * kCellH);
            c.clear(rgb(40, 42, 50));
            std::string heading = group + "  (" + std::to_string(items.size()) + " pictures";
            if (pageCount > 1) {
                heading +=
                    ", page " + std::to_string(page + 1) + " of " + std::to_string(pageCount);
            }
            heading += ")";
            art::label(c, {10, 4, static_cast<float>(c.width() - 20), kHeader - 8.0f}, heading, 26,
                       art::kWhite, Align::Left, Face::Display, 2);
            for (std::size_t i = begin; i < end; ++i) {
                const int col = static_cast<int>((i - begin) % kColumns);
                const int row = static_cast<int>((i - begin) / kColumns);
                const Box cell{static_cast<float>(col * kCellW),
                               static_cast<float>(kHeader + row * kCellH), kCellW, kCellH};
                const Box pic{cell.x + 10, cell.y + 4, 180, 112};
                checker(c, pic);
                c.blitFit(items[i]->image, pic);
                const Output& o = items[i]->output;
                TextStyle style;
                style.face = Face::Sans;
                style.size = 12;
                style.outlineWidth = 0;
                style.fill = rgb(230, 230, 235);
                // Drops the folder and its slash, which the page heading already shows; paths
                // without a folder have no prefix to cut.
                std::string name = o.path.substr(group == "root" ? 0 : group.size() + 1);
                drawText(c, name, {cell.x + 4, cell.y + 117, kCellW - 8.0f, 15}, style);
                style.fill = rgb(160, 200, 255);
                drawText(c, std::to_string(o.width) + " x " + std::to_string(o.height),
                         {cell.x + 4, cell.y + 132, kCellW - 8.0f, 14}, style);
            }
            std::string file = group;
            for (char& ch : file) {
                if (ch == '/') {
                    ch = '_';
                }
            }
            // Only groups with several pages get a number, so a single page keeps the plain folder
            // name.
            if (pageCount > 1) {
                file += "_" + std::to_string(page + 1);
            }
            if (!c.image().savePng(dir + "/" + file + ".png")) {
                // A failed save does not stop the other pages; it only turns the final result into
                // -1.
                failed = true;
            }
            ++pages;
        }
    };
    std::vector<std::thread> pool;
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    // Counting starts at 1 because the calling thread runs the worker as well.
    for (unsigned t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    // The worker uses local variables by reference, so the threads must end before the function
    // returns.
    for (std::thread& t : pool) {
        t.join();
    }
    return failed ? -1 : pages.load();
}

}  // namespace assetgen
