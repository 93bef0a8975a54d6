// The conversion run in the input list's order. Several files may be converted at once: worker
// threads load, process and encode files into memory, and the run's own thread takes the
// results in list order, names and writes them and advances the counters, so that every name,
// file, time stamp, count and observed event is the one a single worker gives.
#include "engine/conversion_worker.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/conversion_observer.h"
#include "engine/convert_image.h"
#include "engine/file_effects.h"
#include "engine/output_claims.h"
#include "engine/save_image.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "settings/ascii.h"

namespace quill {
namespace {

// The most threads a run starts, whatever is asked.
constexpr int kMaxWorkers = 64;

// One file of the run on its way: prepared by a worker, then committed in list order.
struct Entry {
  const InputItem* item = nullptr;
  JobState snapshot;  // the job as the file's conversion sees it
  PreparedImage prepared;
  bool ready = false;
  bool sent = false;  // handed to a worker; not when its existing output will most likely skip it
};

// The worker threads and the entries waiting for one. Entries are handed out in list order.
class WorkerPool {
 public:
  WorkerPool(int workers, const Settings& settings, const FormatRegistry& formats,
             RunResources& resources)
      : settings_(settings), formats_(formats), resources_(resources) {
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
  }
  ~WorkerPool() {
    {
      const std::lock_guard<std::mutex> guard(lock_);
      closing_ = true;
    }
    wake_workers_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Hands `entry` to the workers; `last` when no entry of the run comes after it.
  void Add(Entry* entry, bool last) {
    {
      const std::lock_guard<std::mutex> guard(lock_);
      waiting_.push_back(entry);
      if (last) last_added_ = true;
    }
    wake_workers_.notify_one();
  }

  // Returns once `entry` is prepared. The calling thread (the one that writes the results) is
  // one of the run's workers too: while `entry` is not ready it prepares the next entry that no
  // thread has taken yet, which is `entry` itself when no worker has reached it. The run's
  // threads thus stay busy without one more thread than workers, and a small file is mostly
  // prepared and written by one thread, with no hand-over between threads.
  void PrepareUntilReady(const Entry& entry) {
    std::unique_lock<std::mutex> guard(lock_);
    while (!entry.ready) {
      if (waiting_.empty()) {
        entry_done_.wait(guard);
        continue;
      }
      Entry* next = waiting_.front();
      waiting_.pop_front();
      const bool second_thread = StartPreparing();
      guard.unlock();
      Prepare(*next, second_thread);
      guard.lock();
    }
  }

 private:
  void Work() {
    for (;;) {
      Entry* entry = nullptr;
      bool second_thread = false;
      {
        std::unique_lock<std::mutex> guard(lock_);
        wake_workers_.wait(guard, [this] { return closing_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        entry = waiting_.front();
        waiting_.pop_front();
        second_thread = StartPreparing();
      }
      Prepare(*entry, second_thread);
    }
  }

  // Counts a thread that takes an entry, and tells whether it may use a second core: when no
  // entry is left for the threads that are idle (the pool's and the one that writes results).
  // Called with the lock held.
  bool StartPreparing() {
    ++busy_;
    return last_added_ && waiting_.empty() && busy_ < threads_.size() + 1;
  }

  void Prepare(Entry& entry, bool second_thread) {
    PreparedImage prepared;
    try {
      prepared = PrepareImage(settings_, formats_, entry.snapshot, &resources_, second_thread);
    } catch (const std::bad_alloc&) {
      // Out of memory for this file only: it counts as not converted.
      prepared = PreparedImage{};
      prepared.result = ConvertResult::kNotSaved;
    }
    {
      const std::lock_guard<std::mutex> guard(lock_);
      entry.prepared = std::move(prepared);
      entry.ready = true;
      --busy_;
    }
    entry_done_.notify_all();
  }

  const Settings& settings_;
  const FormatRegistry& formats_;
  RunResources& resources_;
  std::mutex lock_;
  std::condition_variable wake_workers_;
  std::condition_variable entry_done_;
  std::deque<Entry*> waiting_;
  bool closing_ = false;
  bool last_added_ = false;  // the run's last entry has been handed over
  size_t busy_ = 0;          // workers preparing an entry
  std::vector<std::thread> threads_;
};

class Worker {
 public:
  explicit Worker(ConversionRun& run)
      : run_(run), job_(run.job), claims_(run.settings.skip_existing_files != 0) {}

  void Run() {
    const int workers = WorkerCount();
    if (workers <= 1) {
      RunOneAtATime();
    } else {
      RunSeveralAtOnce(workers);
    }
    run_.progress.SetResult(converted_);
  }

 private:
  // How many files are converted at once: as asked (one per processor when not asked), but one
  // when the watermark text shows the counter or the random number, which are only known when a
  // file's turn to be written comes.
  int WorkerCount() const {
    if (run_.settings.do_watermark == WatermarkKind::kText) {
      const std::string text = AsciiLower(run_.settings.text);
      if (text.find("%n%") != std::string::npos || text.find("%rnd%") != std::string::npos) {
        return 1;
      }
    }
    const int asked =
        job_.worker_count > 0 ? job_.worker_count : static_cast<int>(platform::ProcessorCount());
    return std::clamp(asked, 1, kMaxWorkers);
  }

  // The start of an entry's turn: progress, the file in work and its subfolders.
  void Begin(const InputItem& item) {
    ++attempted_;
    job_.current_input_path = item.path;
    job_.current_relative_folder = item.relative_folder;
    run_.progress.SetProgress(attempted_, item.path);
    // A subfolder that cannot be made fails the save of this file, which then counts as not
    // converted; the run goes on.
    if (run_.settings.keep_subfolders != 0) PrepareSubfolders(run_.settings, job_);
    if (run_.observer != nullptr) run_.observer->OnFileStarted(item, attempted_);
  }

  // The outcome of the file in work when it is known before the file is converted, which is
  // when its output name does not need the converted image: the output is the input itself, an
  // earlier file of the run has it, or it exists and existing files are skipped. Nothing when
  // the file is to be converted; a path found free is then remembered, so that the write of this
  // file need not check it again.
  std::optional<ConvertResult> DecideBeforeConversion() {
    checked_output_.clear();
    std::optional<std::string> path =
        OutputPathBeforeConversion(run_.settings, job_, /*before_its_turn=*/false);
    if (!path) return std::nullopt;
    ConvertResult verdict = claims_.Check(*path);
    if (IsSameFile(job_.current_input_path, *path)) verdict = ConvertResult::kOutputIsInput;
    if (verdict == ConvertResult::kConverted) {
      checked_output_ = std::move(*path);
      return std::nullopt;
    }
    job_.current_output_path = *path;
    return verdict;
  }

  // The end of an entry's turn: the outcome, and after a success the counters and the time
  // stamp. An output found in place of a conversion keeps its file as it is but takes the
  // counters along, so that a run started again names the rest as the first run would have.
  void Finish(ConvertResult result, const Refusal& refusal) {
    // The first file written into a folder clears the partial files that an earlier run, killed
    // in the middle of a write, left there.
    partial_files_.CleanFolderOf(job_.current_output_path);
    FileOutcome outcome{job_.current_input_path, job_.current_output_path, result, refusal, {}};
    if (result == ConvertResult::kConverted || result == ConvertResult::kOutputExists) {
      claims_.Claim(job_.current_output_path, job_.current_input_path);
      job_.random_number = run_.resources.random_numbers().Draw();
      ++job_.counter;
    }
    if (result == ConvertResult::kConverted) {
      ++converted_;
      ApplyTimestamp(run_.settings, job_, job_.current_output_path);
    }
    if (result == ConvertResult::kOutputTaken) {
      if (const std::string* earlier = claims_.ClaimedBy(job_.current_output_path)) {
        outcome.earlier_input = *earlier;
      }
    }
    if (run_.observer != nullptr) run_.observer->OnFileFinished(outcome);
  }

  PreparedImage Prepare() {
    return PrepareImage(run_.settings, run_.formats, job_, &run_.resources);
  }

  void RunOneAtATime() {
    for (const InputItem& item : run_.inputs) {
      if (!run_.progress.KeepRunning()) break;
      Begin(item);
      if (const std::optional<ConvertResult> decided = DecideBeforeConversion()) {
        Finish(*decided, Refusal{});
        continue;
      }
      const PreparedImage prepared = Prepare();
      Finish(CommitImage(run_.settings, job_, prepared, &claims_, checked_output_),
             prepared.refusal);
    }
  }

  void RunSeveralAtOnce(int workers) {
    // Enough entries ahead to keep every worker busy while one waits to be written; no more, so
    // that memory holds at most this many encoded files besides the images in work.
    const size_t ahead = static_cast<size_t>(workers) * 2;
    // This thread prepares entries as well (PrepareUntilReady), so the pool has one thread less.
    WorkerPool pool(workers - 1, run_.settings, run_.formats, run_.resources);
    std::deque<std::unique_ptr<Entry>> in_flight;
    auto next = run_.inputs.begin();
    bool stopped = false;
    for (;;) {
      // A stop takes no new entries, but every entry already started is finished.
      while (!stopped && in_flight.size() < ahead && next != run_.inputs.end()) {
        if (!run_.progress.KeepRunning()) {
          stopped = true;
          break;
        }
        auto entry = std::make_unique<Entry>();
        entry->item = &*next;
        entry->snapshot = job_;
        entry->snapshot.current_input_path = next->path;
        entry->snapshot.current_relative_folder = next->relative_folder;
        entry->sent = !LikelySkipped(entry->snapshot);
        ++next;
        if (entry->sent) pool.Add(entry.get(), next == run_.inputs.end());
        in_flight.push_back(std::move(entry));
      }
      if (in_flight.empty()) break;
      const std::unique_ptr<Entry> entry = std::move(in_flight.front());
      in_flight.pop_front();
      Begin(*entry->item);
      // The outcome is decided at the entry's turn, as with one worker; a prepared entry is
      // waited for in any case, since a worker may still hold it.
      if (entry->sent) pool.PrepareUntilReady(*entry);
      if (const std::optional<ConvertResult> decided = DecideBeforeConversion()) {
        Finish(*decided, Refusal{});
        continue;
      }
      if (!entry->sent) entry->prepared = Prepare();
      Finish(CommitImage(run_.settings, job_, entry->prepared, &claims_, checked_output_),
             entry->prepared.refusal);
    }
  }

  // Whether an entry's output is already there while existing files are skipped, so that no
  // worker need convert it. Only a hint: the outcome is decided at the entry's turn.
  bool LikelySkipped(const JobState& snapshot) const {
    if (run_.settings.skip_existing_files == 0) return false;
    const std::optional<std::string> path =
        OutputPathBeforeConversion(run_.settings, snapshot, /*before_its_turn=*/true);
    return path && platform::FileExists(*path);
  }

  ConversionRun& run_;
  JobState& job_;
  int32_t attempted_ = 0;
  int32_t converted_ = 0;
  OutputClaims claims_;
  std::string checked_output_;  // the output path checked at this file's turn, if any
  PartialFileCleanup partial_files_;
};

}  // namespace

void ConversionWorker(ConversionRun& run) { Worker(run).Run(); }

}  // namespace quill
