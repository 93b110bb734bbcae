// The pointer's translator: touches (and the mouse) on menu buttons and the settings controls,
// the click on the menu strip, and on the board the selection, the snapped target and both kinds
// of move (press, drag and release; or a click on a ball and a click on its destination), turned
// into the game's actions.
#include "DoubleClickHandler.h"
#include "Lock.h"
#include "MenuHitTesting.h"
#include "ScreenGeometry.h"
#include "GameController.h"

namespace {

const int SNAP_DISTANCE = 7;
// A press becomes a drag once the pointer has moved this far (screen pixels) to another square;
// a hand's tremble during a click stays a click.
const float DRAG_START_DISTANCE = 5.0f;
const int GAME_MENU_BUTTONS = GameScreens::GAME_MENU_ENTRIES;

// The square of a board-relative point, truncating toward zero.
Square squareOfBoardPoint(int boardX, int boardY, float size) {
  return Square(static_cast<int>(static_cast<float>(boardX) / size), static_cast<int>(static_cast<float>(boardY) / size));
}

}  // namespace

bool GameController::isInMenuStrip(int y) const { return y > ScreenGeometry::menuStripTop(board.height()); }

void GameController::setCurrentMouseSquare(Square& s) { gesture.pointTo(s, clock.gameTime()); }

Square GameController::squareUnder(int x, int y) const {
  const float size = ScreenGeometry::squareSize(board.width());
  const int left = static_cast<int>(ScreenGeometry::BOARD_LEFT);
  const int top = static_cast<int>(ScreenGeometry::BOARD_TOP);
  const Square q = squareOfBoardPoint(x - left, y - top, size);
  return x < left || y < top || !board.isInBoard(q) ? Square() : q;
}

Square GameController::getCurrentMouseSquare(int x, int y, bool pickingBall) {
  const float size = ScreenGeometry::squareSize(board.width());
  const int left = static_cast<int>(ScreenGeometry::BOARD_LEFT);
  const int top = static_cast<int>(ScreenGeometry::BOARD_TOP);
  const Square q = squareUnder(x, y);

  const bool qInBoard = board.isInBoard(q);
  const bool qEmpty = qInBoard && board.stoneAt(q) == SQUARE_EMPTY;
  const bool direct = !pickingBall && qEmpty && board.reachabilityAt(q.x, q.y).distance != -1;

  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      const Square p =
          squareOfBoardPoint(x - left + SNAP_DISTANCE * dx, y - top + SNAP_DISTANCE * dy, size);
      if (p == q || !board.isInBoard(p)) continue;
      const bool pEmpty = board.stoneAt(p) == SQUARE_EMPTY;
      if (pickingBall) {
        // A touch on an empty square or on a boxed-in ball next to a movable ball picks that ball.
        if (!pEmpty && !board.isSurrounded(p) && (!qInBoard || qEmpty || board.isSurrounded(q))) {
          sounds.playDubiousMoveSound();
          return p;
        }
        continue;
      }
      if (!pEmpty || board.reachabilityAt(p.x, p.y).distance == -1) continue;
      if ((!qInBoard || !qEmpty || !direct) && q != board.selection()) {
        sounds.playDubiousMoveSound();
        return p;
      }
      // A drop next to a square that would complete a row, on one that would not, goes there.
      const int colour = board.stoneAt(board.selection());
      const int atTouched = qEmpty ? board.checkForConnectionsButDoNothing(q, colour) : 0;
      if (board.checkForConnectionsButDoNothing(p, colour) != 0 && atTouched == 0) {
        sounds.playDubiousMoveSound();
        return p;
      }
    }
  }
  return q;
}

void GameController::deselectAsBadMove(bool playSound) {
  if (!board.hasSelection()) return;
  stopSelectionPulse();
  if (playSound) sounds.playBadMoveSound();
  clearSelection();
}

void GameController::dropSelectionOfVanishedBall() {
  const bool ballRemoved = board.takeSelectedBallRemoved();
  const bool ballGone = board.hasSelection() && board.stoneAt(board.selection()) == SQUARE_EMPTY;
  if (!ballRemoved && !ballGone) return;
  // The square's own animation is the ball vanishing now: the selection pulse must not end it.
  if (board.hasSelection()) clearSelection();
}

void GameController::clearSelection() {
  board.select(Square());
  gesture.setWaitingForFirstTap(true);
  gesture.forgetSquares();
  for (int y = 0; y < board.height(); ++y) {
    for (int x = 0; x < board.width(); ++x) {
      AnimationInfo& animation = board.animationAt(x, y);
      if (animation.kind == ANIM_PATH_PREVIEW || animation.kind == ANIM_CLEARED || animation.kind == ANIM_SELECTED) {
        animation.active = false;
        animation.startTime = clock.nowMs();
      }
    }
  }
  board.notePictureChange();
}

void GameController::startSelectionAnimation(const Square& q) {
  AnimationInfo& animation = board.animationAt(q.x, q.y);
  animation.stone = board.stoneAt(q);
  animation.active = true;
  animation.startTime = clock.nowMs();
  animation.kind = ANIM_SELECTED;
  animation.pathIndex = -1;
}

void GameController::startInput() {
  drawState.owePicture();
  clock.refresh();
  dropSelectionOfVanishedBall();
}

void GameController::handleMouseDown(int x, int y) {
  MyTl::Lock lock(gameMutex);
  startInput();
  switch (flow.current()) {
    case STATE_PLAYING:
      if (isInMenuStrip(y)) {
        // The strip is a button: drawn pressed while the button is down, it opens the game menu
        // when released on it.
        menuStripTaps.pressed = true;
      } else {
        pressOnBoard(x, y);
      }
      break;
    case STATE_SPLASH:
    case STATE_GAME_OVER:
      if (flow.pressedButton() == -1) flow.press(1);
      break;
    case STATE_GAME_MENU:
      flow.press(getButtonIndex(x, y, GAME_MENU_BUTTONS));
      break;
    case STATE_INSTRUCTIONS:
      flow.press(isOnButton(x, y, bottomButtonTop()) ? 0 : -1);
      break;
    case STATE_NEW_HISCORE:
    case STATE_HISCORES:
    case STATE_SETTINGS:
      flow.press(isOnButton(x, y, bottomButtonTop()) ? 1 : -1);
      if (flow.current() == STATE_SETTINGS && setSettingsVolume(settings, x, y)) flow.setDraggingVolume(true);
      break;
    default:
      break;
  }
}

// A press on the board picks up the ball under it (the one held already stays held), or begins
// the click on a held ball's destination; the release decides what the press was.
void GameController::pressOnBoard(int x, int y) {
  const Square under = squareUnder(x, y);
  const bool onBall = board.isInBoard(under) && board.stoneAt(under) != SQUARE_EMPTY;
  const Square q = getCurrentMouseSquare(x, y, !board.hasSelection() || onBall);
  const bool onHeldBall = board.hasSelection() && q == board.selection();
  if (board.isInBoard(q) && board.stoneAt(q) != SQUARE_EMPTY && !onHeldBall) apply(GameAction::pickUp(q));
  gesture.beginPress(q, onHeldBall, static_cast<float>(x), static_cast<float>(y));
  Square named = q;
  setCurrentMouseSquare(named);
}

void GameController::handleMouseDrag(int x, int y) {
  drawState.owePicture();
  if (flow.current() == STATE_SETTINGS) {
    if (flow.draggingVolume()) setSettingsVolume(settings, x, y);
    return;
  }
  if (flow.current() != STATE_PLAYING || !gesture.pressActive()) return;

  MyTl::Lock lock(gameMutex);
  clock.refresh();
  dropSelectionOfVanishedBall();
  gesture.followPointer(static_cast<float>(x), static_cast<float>(y));
  Square q = getCurrentMouseSquare(x, y, !board.hasSelection());
  if (q != gesture.pressSquare() && gesture.distanceFromPress(static_cast<float>(x), static_cast<float>(y)) >= DRAG_START_DISTANCE)
    gesture.markDragged();
  if (q != board.selection()) setCurrentMouseSquare(q);
}

void GameController::handleMouseUp(int x, int y) {
  MyTl::Lock lock(gameMutex);
  startInput();
  bool consumed = false;
  handleScreenRelease(x, y, consumed);
  if (flow.current() == STATE_PLAYING && !consumed) handlePlayRelease(x, y);
  showMenuFocus();
}

void GameController::handleScreenRelease(int x, int y, bool& consumed) {
  const GameState state = flow.current();
  switch (state) {
    case STATE_GAME_MENU: {
      const int index = getButtonIndex(x, y, GAME_MENU_BUTTONS);
      const bool activated = index != -1 && index == flow.pressedButton();
      flow.press(index);
      if (activated) consumed = pressButton(index);
      flow.release();
      return;
    }
    case STATE_HISCORES:
    case STATE_NEW_HISCORE:
    case STATE_INSTRUCTIONS:
    case STATE_SETTINGS: {
      const int buttonIndex = state == STATE_INSTRUCTIONS ? 0 : 1;
      const int index = isOnButton(x, y, bottomButtonTop()) ? buttonIndex : -1;
      const bool activated = index != -1 && index == flow.pressedButton();
      flow.press(index);
      if (activated) {
        consumed = pressButton(index);
      } else if (state == STATE_SETTINGS) {
        if (y >= ScreenGeometry::MODE_COLUMNS_TOP && y <= ScreenGeometry::MODE_COLUMNS_BOTTOM) {
          const int position = ScreenGeometry::modeColumnAt(x);
          if (position >= 0 && position <= 3) settings.gameMode = Settings::mapDisplayPositionsToSettingsIds[position];
        }
        if (setSettingsVolume(settings, x, y)) sounds.playMoveSound();
        if (const int step = ScreenGeometry::lookStepAt(x, y)) stepLook(step);
      }
      if (state == STATE_SETTINGS) flow.setDraggingVolume(false);
      if (activated) flow.release();
      return;
    }
    default:
      break;
  }

  const bool stripTap = isInMenuStrip(y) && state == STATE_PLAYING;
  const bool anywhereTap = (state == STATE_SPLASH || state == STATE_GAME_OVER) && flow.pressedButton() != -1;
  if (anywhereTap) {
    consumed = pressButton(0);
  } else if (stripTap && menuStripTaps.pressed) {
    // One click opens the game menu (the second click of a double click then lands beside its
    // buttons and does nothing).
    apply(GameAction::openGameMenu());
  }
  menuStripTaps.pressed = false;
}

// The settings screen's Done button: apply, or ask before a change of mode ends a game.
void GameController::leaveSettings() {
  const Settings& live = settings;
  const Settings& rules = board.gameSettings();
  const bool modeChanged = live.gameMode != rules.gameMode || live.clockDisabled != rules.clockDisabled;
  if (modeChanged && board.moveCount() >= 3) {
    switchGameState(STATE_SETTINGS_CONFIRM);
    screens.drawSettingsAlertMenu();
    return;
  }
  settings.setValues();
  settings.save();
  settingsMenu.finishedShowing();
  if (modeChanged && scoreEarnsAPlace()) {
    // Even a short game's score is offered before the new mode starts.
    switchGameState(STATE_PLAYING);
    handleGameFinish(false, false);
    return;
  }
  if (modeChanged) {
    resetGame();
    saveGameNow();
  }
  switchGameState(flow.previous());
}

void GameController::handlePlayRelease(int x, int y) {
  // A release whose press did not begin on the board (it began on the strip below it) moves
  // nothing.
  if (!gesture.pressActive()) {
    gesture.clearTarget();
    return;
  }
  const bool dragged = gesture.dragged();
  const Square pressed = gesture.pressSquare();
  const bool onHeldBall = gesture.pressedOnHeldBall();
  gesture.endPress();
  if (!dragged) {
    releaseClick(pressed, onHeldBall);
    return;
  }

  Square q = getCurrentMouseSquare(x, y, !board.hasSelection());
  setCurrentMouseSquare(q);
  Square target = q;
  if (gesture.arrivedJustBefore(clock.gameTime())) {
    // The pointer arrived here just before the release: either it slid off its target while
    // letting go (drop on the previous square) or it was a quick swipe (put the ball back).
    if (!gesture.slidOffNeighbour(clock.gameTime())) {
      deselectAsBadMove(true);
      return;
    }
    Square previous = gesture.previousTarget();
    setCurrentMouseSquare(previous);
    target = previous;
  }

  if (!board.isInBoard(target) || board.stoneAt(target) != SQUARE_EMPTY) {
    apply(GameAction::deselect(true));
  } else if (board.hasSelection()) {
    apply(GameAction::drop(target, true));
  }
  gesture.clearTarget();
}

// A click (press and release without dragging) on `pressed`: on a ball, the ball the press
// picked up stays held for the click on its destination, and the held ball clicked again goes
// back; on a square, the held ball goes there, or back when it cannot get there.
void GameController::releaseClick(Square pressed, bool onHeldBall) {
  const bool onBall = board.isInBoard(pressed) && board.stoneAt(pressed) != SQUARE_EMPTY;
  if (onBall) {
    if (onHeldBall) apply(GameAction::deselect(false));
  } else if (board.hasSelection()) {
    apply(board.isInBoard(pressed) ? GameAction::drop(pressed, true) : GameAction::deselect(false));
  }
  gesture.clearTarget();
}

void GameController::stopSelectionPulse() {
  if (!board.hasSelection()) return;
  board.animationAt(board.selection().x, board.selection().y).active = false;
}
