// Board: the model of one game. The grid of stones, the free squares, the announced balls, score
// and level, timed events (delayed score credits and moments the owner hears of, see BoardEvent)
// and one animation record per square for the renderer. Its state is private: the controller
// and the renderer read it through accessors, the rules change it, tests set positions up through
// the set-up calls. The controller owns exactly one Board and lends it the game clock, the random
// source and the live settings, which outlive it; every new game starts with `reset`. All calls
// come from the main thread.
#pragma once

#include <functional>
#include <initializer_list>
#include <utility>

#include "AnimationInfo.h"
#include "BoardEvent.h"
#include "RBTree.h"
#include "Settings.h"
#include "SmartArray.h"
#include "Square.h"
#include "Stone.h"
#include "MoveInfo.h"

class GameClock;
class RandomSource;

namespace MyTl {
class File;
class StreamIn;
class StreamOut;
}  // namespace MyTl

// A game time in milliseconds; -1 when none.
struct ClockOffset {
  int ms = -1;
};

using SquareSet = MyTl::RBTree<Square, int, SquareKeyOrder>;

class Board {
 public:
  static constexpr int MAX_SIZE = 16;

  // An event of the rules that falls due later, fired by fireDueEvents once the clock has passed
  // `time`: a score credit (which may raise the level and drop extra balls) or a moment that
  // the owner hears about (a line vanishing, a level reached, the end of a game).
  struct TimedEvent {
    enum Type { LINE_REMOVED = 0, LEVEL_REACHED = 1, GAME_OVER = 2, NEW_HIGH_SCORE = 3, SCORE_CREDIT = 4 };
    int type = LINE_REMOVED;
    int time = -1;   // nowMs after which the event fires; -1 = done
    int value = -1;  // points of a score credit; -1 otherwise

    TimedEvent() = default;
    TimedEvent(int eventType, int eventTime, int eventValue) : type(eventType), time(eventTime), value(eventValue) {}
  };

  // What the path search knows about one square.
  struct ReachabilityInfo {
    // Stored as an int: any value is a valid Direction, and navigatePath leaves a square alone for
    // a value it does not know.
    enum Direction : int { DIR_NONE = 0, DIR_LEFT = 1, DIR_RIGHT = 2, DIR_UP = 3, DIR_DOWN = 4 };
    int distance = -1;              // steps from the search origin; -1 = not reached
    Direction direction = DIR_NONE; // the step back toward the origin
    bool onPath = false;            // on the path currently shown
  };

  // An empty board of the default size; `reset` starts its first game. Each new game copies
  // `liveSettings`; stamps come from `clock`, chance from `random`.
  Board(const GameClock& clock, RandomSource& random, const Settings& liveSettings);
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  // --- Game set-up, stones and pending balls ---

  // Starts a new game with a fresh copy of the live settings; seven random balls when asked.
  void reset(bool placeInitialBalls);
  // Draws the colour of a new ball (bomb, rainbow or an ordinary colour of the level).
  int getRandomStoneColour();
  // No in-board orthogonal neighbour of s is empty.
  bool isSurrounded(Square s) const;
  // Puts `colour` on the free square s (an occupied square keeps its stone).
  void setStone(Square& s, int colour, bool animate);
  // Takes the stone off s; index of s in freeSquares, or -1 when s held no stone.
  int emptySquare(Square& s, bool animate);
  // Moves the stone on `from` to the free square `to` (reachability is the caller's check).
  void doMove(Square& from, Square& to);
  // Announces a fresh set of three balls.
  void resetPendingStones();
  // Announces one more ball (the game clock's penalty ball).
  void addPendingBall(int colour);
  // Places every announced ball at random; false when the board filled up first.
  bool addPendingBalls();
  // Places one random ball at a random free square; false when none is free.
  bool addBallAtRandomPos();
  // Fires the due timed events: credits their points (raising the level, dropping extra balls)
  // and reports the others to the event handler. Called once per frame tick.
  void fireDueEvents();
  // Queues an event at nowMs `time`: a moment for the owner (GAME_OVER, NEW_HIGH_SCORE), or,
  // with its points as `value`, a score credit.
  void queueEvent(TimedEvent::Type type, int time, int value = -1) { eventQueue.append(TimedEvent(type, time, value)); }
  // Who hears about the board's events (the controller, which plays their sounds); none at first.
  void setEventHandler(std::function<void(BoardEvent)> handler) { eventHandler = std::move(handler); }

  // --- Reachability and paths ---

  // Breadth-first search from the selected square over the whole board.
  void calculateReachabilities();
  // One step of the search: records (x, y) if new, queues it when empty.
  void trySquare(int x, int y, int distance, ReachabilityInfo::Direction direction);
  // Moves s one step in `direction`.
  static void navigatePath(ReachabilityInfo::Direction direction, Square& s);
  // Marks the shortest path from `from` (the search origin) to `to` for display.
  void calculateReachability(const Square& from, const Square& to);

  // --- Lines and scoring ---

  // Removes every line of five or more through s, fills `removed`, queues the sound and points.
  void checkForConnections(Square s, SquareSet& removed, int pathIndex);
  // Number of squares (besides s) a ball of `colour` on s would remove; changes no stone.
  int checkForConnectionsButDoNothing(Square s, int colour);
  // Appends what the line through `origin` in direction (dx, dy) would remove to `list`.
  void totalRemoved(Stone origin, int dx, int dy, MyTl::FixedArray<Square>& list, bool bombInvolved);
  // Queues a score credit for the moment the moving ball arrives.
  void incScoreWhenPathComplete(int points, int pathIndex);

  // --- Saved game (the board's part of gameState.dat) ---

  void saveState(MyTl::StreamOut& file) const;
  // Reads the board back, or starts a new game when anything is wrong with it.
  void loadState(MyTl::StreamIn& file);

  // --- The game as it stands (the controller, the renderer and the saved game read it) ---

  bool isInBoard(const Square& s) const { return s.x >= 0 && s.y >= 0 && s.x < columns && s.y < rows; }
  int stoneAt(const Square& s) const { return isInBoard(s) ? stones[s.y][s.x] : SQUARE_EMPTY; }
  static void boardSizeForClass(int boardSizeClass, int& width, int& height);
  // Columns and rows of the game in progress (from its settings' board size).
  int width() const { return columns; }
  int height() const { return rows; }
  // The settings the game in progress was started with (the live ones may have changed since).
  const Settings& gameSettings() const { return settings; }
  int score() const { return currentScore; }
  int level() const { return currentLevel; }
  // The final score of the game before this one (shown on the start bar).
  int previousScore() const { return lastGameScore; }
  // Moves made in this game, and the move records the saved game carried (the game adds none).
  int moveCount() const { return movesMade; }
  const MyTl::FixedArray<MoveInfo>& moveLog() const { return moveRecords; }
  // Counts the calls that may change stones (placing, taking, a new game, a load): a check that
  // nothing happened compares it before and after.
  int changeCount() const { return changes; }
  // Balls drawn since the last bomb (bombs come spaced out).
  int ballsSinceBomb() const { return ballsSinceLastBomb; }
  // The empty squares, in no particular order.
  const MyTl::FixedArray<Square>& emptySquares() const { return freeList; }
  bool isFull() const { return freeList.empty(); }
  // The announced balls' colours, and when each was announced (game time; -1 for the set of three
  // that every move brings, which is not drawn fresh).
  const MyTl::FixedArray<int>& announcedBalls() const { return announcedColours; }
  const MyTl::FixedArray<ClockOffset>& announcementTimes() const { return announcedTimes; }
  // The events waiting for their moment, in the order they were queued.
  const MyTl::FixedArray<TimedEvent>& timedEvents() const { return eventQueue; }
  // The animation record of (x, y); the controller sets the look of the moves it makes.
  AnimationInfo& animationAt(int x, int y) { return animations[y][x]; }
  const AnimationInfo& animationAt(int x, int y) const { return animations[y][x]; }
  // What the last path search found at (x, y).
  const ReachabilityInfo& reachabilityAt(int x, int y) const { return reachability[y][x]; }

  // Counts the changes that the cached board image shows (stones, the selection, announced balls,
  // animations starting or ending); whoever draws that image remakes it when the count moved on.
  unsigned pictureRevision() const { return pictureChanges; }
  void notePictureChange() { ++pictureChanges; }

  // --- The selected ball ---

  // The square of the ball picked up; (-1, -1) when none is.
  Square selection() const { return selectedSquare; }
  bool hasSelection() const { return isInBoard(selectedSquare); }
  // Picks up the ball on s, or puts the selection down with Square(); the caller ends the old
  // selection's look.
  void select(Square s) { selectedSquare = s; }
  // Whether the selected ball left the board other than by its own move (a line completed by a
  // dropped ball, a bomb's sweep) since the last call; the controller then ends the selection.
  bool takeSelectedBallRemoved() {
    const bool removed = selectedBallRemoved;
    selectedBallRemoved = false;
    return removed;
  }

  // --- Setting up a position (tests, the play driver's seeds) ---

  void setScore(int points) { currentScore = points; }
  void setLevel(int newLevel) { currentLevel = newLevel; }
  void setPreviousScore(int points) { lastGameScore = points; }
  void setMoveCount(int moves) { movesMade = moves; }
  void setBallsSinceBomb(int balls) { ballsSinceLastBomb = balls; }
  // Replaces the announced balls by `colours`, none of them freshly announced.
  void announceBalls(std::initializer_list<int> colours);
  // Drops every event still waiting.
  void cancelTimedEvents() { eventQueue.clear(); }
  // The game in progress follows `rules` from now on (a test changing the clock speed, say); a
  // board of another size keeps the stones that fit it.
  void setGameSettings(const Settings& rules);

 private:
  void resetAnimation(AnimationInfo& animation) const;
  void setBoardSizeFromSettings();
  bool loadBoardFields(MyTl::StreamIn& file);
  void rebuildFreeSquares();
  void report(BoardEvent event) const {
    if (eventHandler) eventHandler(event);
  }

  std::function<void(BoardEvent)> eventHandler;
  unsigned pictureChanges = 0;

  MyTl::FixedArray<MoveInfo> moveRecords;
  MyTl::FixedArray<TimedEvent> eventQueue;
  int changes = 0;
  int movesMade = 0;
  Settings settings;
  int columns = 8;
  int rows = 10;
  int ballsSinceLastBomb = 0;
  Square selectedSquare;
  bool selectedBallRemoved = false;
  MyTl::FixedArray<Square> freeList;
  int currentLevel = 1;
  int currentScore = 0;
  int lastGameScore = 0;
  MyTl::FixedArray<int> announcedColours;
  MyTl::FixedArray<ClockOffset> announcedTimes;
  int stones[MAX_SIZE][MAX_SIZE];
  AnimationInfo animations[MAX_SIZE][MAX_SIZE];
  ReachabilityInfo reachability[MAX_SIZE][MAX_SIZE];
  // Scratch space of the path search and the line check, kept to avoid allocating per move.
  MyTl::FixedArray<Stone> searchQueue;
  int searchQueueHead = 0;
  MyTl::FixedArray<Square> probeSquares;
  SquareSet removedSet;
  MyTl::FixedArray<Square> rowSquares;

  const GameClock& clock;
  RandomSource& random;
  const Settings& liveSettings;
};
