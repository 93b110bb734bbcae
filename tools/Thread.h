// MyTl::Thread: a POSIX thread whose work is a subclass's run(). The online high scores derive
// their fetcher, uploader and outbox sender from it. start() runs run() once on a new thread;
// WaitForStop (also called by the destructor) requests a stop through `stopPending`, waits up to
// about 30 s for run() to return and then joins the thread, so that no thread of a finished
// object is still ending when the program exits (a leak check at exit must not meet one half
// gone). A subclass whose run() may still be going must not free what run() uses before this
// base destructor has waited. `started` and `stopPending` are read and written by two threads,
// hence atomic; start, WaitForStop and the destructor are the owner's calls, made on one thread.
#pragma once

#include <atomic>
#include <ctime>
#include <pthread.h>

namespace MyTl {

class Thread {
 public:
  // The priority callers pass to start.
  static constexpr int P_NORMAL = 15;

  // `threadName` is kept as given (not copied); it must outlive the thread object.
  explicit Thread(const char* threadName);
  // Waits for run() through WaitForStop.
  virtual ~Thread();

  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Sets `started`, creates the thread (default attributes) running run() and asks for
  // `priority` under the thread's own scheduling policy (refused silently where the policy has
  // no priorities, as for ordinary Linux threads). A previous run that has ended is joined
  // first. The bool has no effect.
  // Returns whether a thread was started: false while the previous run() is still going (one
  // object never runs its body twice at once) and when no thread can be created (`started`
  // is then back to false).
  bool start(int priority, bool);

  // Sleeps `ms` milliseconds (a negative value sleeps not at all).
  static void sleep(long ms);
  // The seconds and nanoseconds that sleep(ms) asks nanosleep for.
  static timespec sleepDuration(long ms);

  // Sets `stopPending` and waits for run() to return, polling with pauses that grow from 2 ms
  // by 1 ms per pass, giving up after about 30 s; a thread whose run() returned is joined.
  // `stopPending` goes back to false when run() ended and stays true after a time-out (the
  // destructor then lets the thread end on its own).
  void WaitForStop();

  pthread_t thrd{};
  const char* name;
  std::atomic<bool> stopPending{false};
  // True from start() until run() has returned.
  std::atomic<bool> started{false};

 protected:
  // The thread's work. It should return soon once `stopPending` is set.
  virtual void run() = 0;

 private:
  static void* entry(void* self);
  // Joins the thread of a run() that has returned (quick: only its exit is left).
  void joinEndedThread();

  // A thread was created and not yet joined or detached (the owner's thread reads and writes it).
  bool joinable = false;
};

}  // namespace MyTl
