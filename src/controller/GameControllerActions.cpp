// The one place where the player's actions are carried out, whichever device asked for them:
// picking up and dropping balls (with the move itself), putting a ball back, the buttons of
// every screen, opening the game menu and leaving the instructions.
#include "GameAction.h"
#include "GameClock.h"
#include "Lock.h"
#include "ScreenGeometry.h"
#include "GameController.h"

namespace {

const int MS_PER_PATH_STEP = 90;

}  // namespace

void GameController::apply(const GameAction& action) {
  switch (action.kind) {
    case GameAction::PICK_UP:
      pickUp(action.square);
      break;
    case GameAction::DROP:
      dropAt(action.square, action.missPutsBack);
      break;
    case GameAction::DESELECT:
      deselectAsBadMove(action.withSound);
      break;
    case GameAction::PRESS_BUTTON:
      pressButton(action.index);
      break;
    case GameAction::OPEN_GAME_MENU:
      menuStripTaps.reset();
      switchGameState(STATE_GAME_MENU);
      break;
    case GameAction::LEAVE_SCREEN:
      switchGameState(flow.previous());
      break;
  }
}

int GameController::bottomButtonTop() const {
  switch (flow.current()) {
    case STATE_INSTRUCTIONS: return ScreenGeometry::panelButtonTop(ScreenGeometry::INSTRUCTIONS_PANEL);
    case STATE_SETTINGS:
    case STATE_SETTINGS_CONFIRM: return ScreenGeometry::panelButtonTop(ScreenGeometry::SETTINGS_PANEL);
    case STATE_HISCORES: return ScreenGeometry::panelButtonTop(ScreenGeometry::HIGH_SCORES_PANEL);
    case STATE_NEW_HISCORE: return ScreenGeometry::panelButtonTop(ScreenGeometry::NAME_ENTRY_PANEL);
    default: return -1;
  }
}

void GameController::pickUp(Square q) {
  if (board.stoneAt(q) == SQUARE_EMPTY) return;
  // A ball picked up instead of another: the other one stops pulsing.
  stopSelectionPulse();
  board.select(q);
  board.calculateReachabilities();
  sounds.playMoveSound();
  startSelectionAnimation(q);
  gesture.setWaitingForFirstTap(false);
  gesture.clearTarget();
  board.notePictureChange();
}

void GameController::dropAt(Square target, bool missPutsBack) {
  if (!board.hasSelection() || !board.isInBoard(target) || board.stoneAt(target) != SQUARE_EMPTY) return;
  if (board.reachabilityAt(target.x, target.y).distance == -1) {
    if (!missPutsBack) {
      // Out of reach: say so and keep the ball picked up.
      sounds.playBadMoveSound();
      return;
    }
    deselectAsBadMove(true);
  } else {
    makeMove(target);
  }
  stopSelectionPulse();
  board.select(Square());
  board.notePictureChange();
  gesture.setWaitingForFirstTap(true);
  gesture.clearTarget();
}

bool GameController::pressButton(int index) {
  const GameState state = flow.current();
  switch (state) {
    case STATE_SPLASH:
      flow.release();
      switchGameState(STATE_PLAYING);
      if (settings.firstLaunch) switchGameState(STATE_INSTRUCTIONS);
      return true;
    case STATE_GAME_OVER:
      flow.release();
      resetGame();
      switchGameState(STATE_PLAYING);
      saveGameNow();
      return true;
    case STATE_GAME_MENU:
      switch (index) {
        case 0:
          switchGameState(STATE_PLAYING);
          return true;
        case 1:
          switchGameState(STATE_PLAYING);
          handleGameFinish(false, false);
          return true;
        case 2:
          flow.setDraggingVolume(true);
          switchGameState(STATE_SETTINGS);
          return false;
        case 3:
          switchGameState(STATE_HISCORES);
          return false;
        case 4:
          switchGameState(STATE_INSTRUCTIONS);
          return false;
        case GameScreens::MENU_ABOUT:
          // The panel goes over the menu, which stays when it is closed.
          screens.showAbout();
          return false;
        case GameScreens::MENU_QUIT:
          // The shell ends the game as closing the window does: everything is saved.
          quitWanted = true;
          return false;
        default:
          return false;
      }
    case STATE_HISCORES:
      if (flow.newGameAfterHiScores()) {
        flow.setNewGameAfterHiScores(false);
        resetGame();
        saveGameNow();
      }
      if (flow.previous() == STATE_GAME_MENU) {
        switchGameState(STATE_GAME_MENU);
        return false;
      }
      switchGameState(STATE_PLAYING);
      return true;
    case STATE_NEW_HISCORE: {
      const MyTl::BasicString<char> name = screens.getNameEnteredForNewHiScore();
      hiScores.addScore(tableIndex(), board.score(), name.c_str());
      // Written at once, so a score is never lost to a crash or a killed process.
      hiScores.saveHiScores();
      switchGameState(STATE_HISCORES);
      flow.setNewGameAfterHiScores(true);
      return false;
    }
    case STATE_INSTRUCTIONS:
      if (flow.turnInstructionsPage()) {
        screens.justSwitchedMenu = true;
        return false;
      }
      switchGameState(flow.previous());
      // The release closed the instructions: it is no touch on the board beneath.
      return flow.current() == STATE_PLAYING;
    case STATE_SETTINGS:
      leaveSettings();
      return false;
    default:
      return false;
  }
}

void GameController::makeMove(Square t) {
  Square f = board.selection();
  const int colour = board.stoneAt(f);
  board.doMove(f, t);
  creditMove();
  board.calculateReachability(f, t);

  // Steps from t back to f, then the trail animation along them, 90 ms per square.
  int steps = 0;
  for (Square s = t; s != f && steps < Board::MAX_SIZE * Board::MAX_SIZE; ++steps)
    Board::navigatePath(board.reachabilityAt(s.x, s.y).direction, s);
  board.animationAt(t.x, t.y).kind = ANIM_MOVE_TARGET;
  Square p = t;
  Board::navigatePath(board.reachabilityAt(p.x, p.y).direction, p);
  for (int i = 0; p != f && i < steps; ++i) {
    AnimationInfo& trail = board.animationAt(p.x, p.y);
    trail.active = true;
    trail.stone = colour;
    trail.startTime = clock.nowMs();
    trail.kind = ANIM_PATH_TRAIL;
    trail.pathIndex = steps - i - 1;
    trail.shrinkSize = -1.0f;
    Board::navigatePath(board.reachabilityAt(p.x, p.y).direction, p);
  }
  const int squaresBetween = steps - 1;
  const int landingDelay = (squaresBetween - 2) * MS_PER_PATH_STEP;
  if (landingDelay > 0) board.animationAt(t.x, t.y).startTime += landingDelay;

  board.checkForConnections(t, removedSquares, steps);
  if (removedSquares.empty()) {
    addPendingBalls();
  } else {
    // The removed balls vanish after the moving ball has landed.
    const int vanishDelay = static_cast<int>(static_cast<double>(static_cast<float>(squaresBetween) + 0.7f) * 90.0);
    removedSquares.forEachInOrder([&](const Square& s, const int&) {
      board.animationAt(s.x, s.y).startTime += vanishDelay > 0 ? vanishDelay : 0;
    });
    board.animationAt(t.x, t.y).kind = ANIM_MOVE_LANDED;
  }
  saveGameNow();
}
