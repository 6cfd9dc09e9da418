#include "game/ui/MainPage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/battle/SpawnDataManager.h"
#include "game/data/MainPageItemData.h"
#include "game/data/MainPageItemDataManager.h"
#include "game/layout/MainCamera.h"
#include "game/ui/MainModal.h"
#include "game/ui/MainPageItem.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Time.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/resources/ComponentClass.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/UiServer.h"

namespace {
const rt::ComponentClass<MainPage> kMainPage("MainPage", [](auto& c) {
    c.Field("viewport", &MainPage::viewport);
    c.Field("content", &MainPage::content);
    c.Field("columns", &MainPage::columns);
    c.Field("cellPitch", &MainPage::cellPitch);
    c.Field("cellSize", &MainPage::cellSize);
    c.Field("padding", &MainPage::padding);
});

// Past this many canvas units a press is a drag, not a tap: well above a finger's wobble on a tap.
constexpr float kDragStart = 24;
// A press on a page coasting faster than this stops it and opens nothing.
constexpr float kCoastingSpeed = 60;
// Coasting loses this share of its speed per second, as exp(-k t).
constexpr float kDeceleration = 3.5f;
constexpr float kStopSpeed = 15;
// One notch of the wheel: half a row.
constexpr float kWheelStep = 110;
// A row is drawn while more than this share of it is in view.
constexpr float kDrawnShare = 0.5f;
}  // namespace

void MainPage::Init() {
    const auto& levels = SpawnDataManager::GetInstance().GetSpawnDatas();
    if (!viewport || !content || columns < 1) {
        rt::Log::Error(
            "MainPage: the template gives no viewport, no content or no columns; no level is shown");
        return;
    }
    MakeRows((levels.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
    content->setSizeDelta(
        {cellPitch.x * static_cast<float>(columns),
         2 * padding + cellPitch.y * static_cast<float>(RowCount()) - (cellPitch.y - cellSize.y)});

    std::vector<std::shared_ptr<MainPageItemData>> progress;
    size_t newest = levels.empty() ? 0 : levels.size() - 1;
    for (size_t i = 0; i < levels.size(); ++i) {
        progress.push_back(MainPageItemDataManager::GetInstance().GetData(levels[i]->index));
        if (progress.back() && progress.back()->IsNew()) newest = std::min(newest, i);
    }
    _velocity = 0;
    _press.reset();
    _dragging = _stoppedCoasting = false;
    ScrollToPosition(newest);

    // The buttons come up one after another over the rows that show, then the rest at once.
    size_t firstShown = RowCount(), shownRows = 0;
    for (size_t row = 0; row < RowCount(); ++row)
        if (ShownShare(row, _scroll) > kDrawnShare) {
            firstShown = std::min(firstShown, row);
            ++shownRows;
        }
    for (size_t i = 0; i < levels.size(); ++i) {
        const size_t row = i / static_cast<size_t>(columns), column = i % static_cast<size_t>(columns);
        const size_t rowTurn = std::min(row > firstShown ? row - firstShown : 0, shownRows);
        const int turn = static_cast<int>(rowTurn * static_cast<size_t>(columns) + column + 1);
        if (MainPageItem* item =
                MainPageItem::Create(levels[i], progress[i], _rows[row].anchors[column],
                                     static_cast<float>(turn) * MainPageItem::kShowStepSeconds))
            items.emplace_back(item);
    }
}

void MainPage::Close() {
    for (const auto& item : items)
        if (item) item->Close();
    items = {};
    _press.reset();
    _velocity = 0;
}

void MainPage::MakeRows(size_t count) {
    for (size_t row = _rows.size(); row < count; ++row) {
        rt::GameObject* object = rt::GameObject::Create("Row" + std::to_string(row + 1), content, true);
        object->setLayer(content->gameObject()->layer());
        rt::RectTransform* rect = object->rectTransform();
        rect->setAnchorMin({0.5f, 1});
        rect->setAnchorMax({0.5f, 1});
        rect->setSizeDelta({cellPitch.x * static_cast<float>(columns), cellSize.y});
        rect->setAnchoredPosition({0, -(padding + cellSize.y / 2 + cellPitch.y * static_cast<float>(row))});
        Row made{object, object->AddComponent<rt::CanvasGroup>(), {}};
        for (int column = 0; column < columns; ++column) {
            rt::GameObject* anchor = rt::GameObject::Create("Item" + std::to_string(column + 1), rect, true);
            anchor->setLayer(object->layer());
            rt::RectTransform* cell = anchor->rectTransform();
            cell->setSizeDelta(cellSize);
            cell->setAnchoredPosition(
                {cellPitch.x * (static_cast<float>(column) - static_cast<float>(columns - 1) / 2), 0});
            made.anchors.push_back(cell);
        }
        _rows.push_back(std::move(made));
    }
    _rowsInUse = count;
}

size_t MainPage::RowCount() const { return _rowsInUse; }

float MainPage::ViewHeight() const { return viewport ? viewport->rect().height : 0; }

float MainPage::maxScroll() const {
    const float contentHeight = content ? content->sizeDelta().y : 0;
    return std::max(0.0f, contentHeight - ViewHeight());
}

void MainPage::setScroll(float value) {
    _scroll = std::clamp(value, 0.0f, maxScroll());
    Apply();
}

void MainPage::ScrollToPosition(size_t position) {
    const float middle =
        padding + cellSize.y / 2 +
        cellPitch.y * static_cast<float>(position / static_cast<size_t>(std::max(columns, 1)));
    setScroll(middle - ViewHeight() / 2);
}

float MainPage::ShownShare(size_t row, float scroll) const {
    const float top = padding + cellPitch.y * static_cast<float>(row), bottom = top + cellSize.y;
    const float shown = std::min(bottom, scroll + ViewHeight()) - std::max(top, scroll);
    return std::clamp(shown / cellSize.y, 0.0f, 1.0f);
}

void MainPage::Apply() {
    if (!content) return;
    _appliedViewHeight = ViewHeight();
    content->setAnchoredPosition({content->anchoredPosition().x, _scroll});
    for (size_t row = 0; row < _rows.size(); ++row) {
        const Row& each = _rows[row];
        if (!each.object) continue;
        const float share = row < RowCount() ? ShownShare(row, _scroll) : 0;
        // A row leaving the view fades out until half of it has left, and is then no longer drawn; the
        // title and the tree cover what lies beyond the view.
        const bool drawn = share > kDrawnShare;
        if (each.group) each.group->setAlpha(drawn ? (share - kDrawnShare) / (1 - kDrawnShare) : 0);
        if (each.object->activeSelf() != drawn) each.object->SetActive(drawn);
    }
}

int MainPage::drawnRows() const {
    return static_cast<int>(std::count_if(
        _rows.begin(), _rows.end(), [](const Row& row) { return row.object && row.object->activeSelf(); }));
}

std::optional<MainPage::PointerState> MainPage::ReadPointer() const {
    const auto& touches = rt::Input::touches();
    // As the buttons take it: the mouse while no finger is down.
    if (touches.empty()) {
        const rt::Vector3 mouse = rt::Input::mousePosition();
        return PointerState{
            {-1, {mouse.x, mouse.y}}, rt::Input::GetMouseButtonDown(0), rt::Input::GetMouseButton(0)};
    }
    // The finger of the gesture in progress, else the first one down.
    const int finger = _press && _press->finger >= 0 ? _press->finger : touches.front().fingerId;
    for (const rt::Touch& touch : touches) {
        if (touch.fingerId != finger) continue;
        const bool lifted = touch.phase == rt::TouchPhase::Ended || touch.phase == rt::TouchPhase::Canceled;
        return PointerState{{finger, touch.position}, touch.phase == rt::TouchPhase::Began, !lifted};
    }
    return std::nullopt;
}

std::optional<float> MainPage::ViewHeightOf(rt::Vector2 screen, bool mustBeInside) const {
    rt::Camera* camera = MainCamera::GetCamera();
    if (!camera || !viewport) return std::nullopt;
    const rt::Vector3 local =
        viewport->InverseTransformPoint(camera->ScreenToWorldPoint({screen.x, screen.y, 0}));
    if (mustBeInside && !viewport->rect().Contains({local.x, local.y})) return std::nullopt;
    return local.y;
}

bool MainPage::Reaches(rt::Vector2 screen) const {
    if (MainModal::IsOpen() || !ViewHeightOf(screen, true)) return false;
    rt::UiServer* server = rt::UiServer::Find();
    if (!server) return false;
    const auto hits = server->RaycastAll(screen);
    return !hits.empty() && hits.front().gameObject->transform()->IsChildOf(viewport);
}

bool MainPage::SwallowsClick() const {
    if (_dragging || _stoppedCoasting) return true;
    if (!_press) return false;
    const std::optional<PointerState> state = ReadPointer();
    const std::optional<float> height = state ? ViewHeightOf(state->at.screen, false) : std::nullopt;
    return height && std::abs(*height - _pressHeight) > kDragStart;
}

void MainPage::ReleasePressedButtons() {
    for (const auto& item : items)
        if (item && item->button && item->button->isPressed()) item->button->OnPointerUp();
}

void MainPage::Update() {
    if (!viewport || !content) return;
    // A new screen size changes how much shows, and how far the content may scroll.
    if (ViewHeight() != _appliedViewHeight) setScroll(_scroll);
    const float dt = rt::Time::unscaledDeltaTime();
    const std::optional<PointerState> state = ReadPointer();
    const std::optional<Pointer> pointer = state ? std::optional(state->at) : std::nullopt;
    const bool down = state && state->down, held = state && state->held;

    if (down && pointer && !_press && Reaches(pointer->screen)) {
        _press = pointer;
        _pressHeight = ViewHeightOf(pointer->screen, false).value_or(0);
        _pressScroll = _scroll;
        _dragging = false;
        _stoppedCoasting = std::abs(_velocity) > kCoastingSpeed;
        _velocity = 0;
    } else if (down) {
        _dragging = _stoppedCoasting = false;
    }

    if (_press && held && pointer) {
        Follow(*pointer, dt);
    } else {
        _press.reset();
        _dragging = false;
        Coast(dt);
    }
    // The last press's judgement stays until the next press, so its click (raised before this Update)
    // is judged by it; a new frame without a press starts clean.
    if (!_press) _stoppedCoasting = false;

    const float wheel = rt::Input::mouseScrollDelta().y;
    if (wheel != 0 && !_press) {
        const rt::Vector3 mouse = rt::Input::mousePosition();
        if (Reaches({mouse.x, mouse.y})) {
            _velocity = 0;
            setScroll(_scroll - wheel * kWheelStep);
        }
    }
}

void MainPage::Follow(const Pointer& pointer, float dt) {
    const std::optional<float> height = ViewHeightOf(pointer.screen, false);
    if (!height) return;
    const float moved = *height - _pressHeight;
    if (!_dragging && std::abs(moved) > kDragStart) {
        _dragging = true;
        ReleasePressedButtons();
    }
    if (!_dragging) return;
    const float before = _scroll;
    // Dragging up moves the content up, towards the later levels.
    setScroll(_pressScroll + moved);
    if (dt > 0) {
        const float speed = (_scroll - before) / dt;
        // Smoothed, so that the speed at release is that of the last few frames, not of the last one.
        _velocity = 0.4f * _velocity + 0.6f * speed;
    }
}

void MainPage::Coast(float dt) {
    if (_velocity == 0 || dt <= 0) return;
    setScroll(_scroll + _velocity * dt);
    _velocity *= std::exp(-kDeceleration * dt);
    if (std::abs(_velocity) < kStopSpeed || _scroll <= 0 || _scroll >= maxScroll()) _velocity = 0;
}
