/*
 * Exercises TMObject through a small subclass, covering its JSON form, its geometry, its fly-in
 * animation and its mouse handling. Tests that load JSON first register the subclass under its
 * class name, then let CreateAObjectFromJson pick the factory and read the keys, and compare what
 * the object reports or saves again. Geometry lives in design units and is multiplied by the
 * host's ShownScale for display. The hooks and the design mode flag sit in the EditorContext
 * singleton, so tests that set them must put them back.
 */
#include <gtest/gtest.h>

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QTest>

#include "editor/core/editor_context.h"
#include "editor/objects/mobject.h"

namespace qz::editor {
namespace {

// The smallest kind: one key of its own, counting its edit calls.
class ProbeObject final : public TMObject {
 public:
  using TMObject::TMObject;
  // Saved under "class", so it must equal the name given in RegisterProbe, or a saved probe could
  // not be loaded again.
  std::string ClassName() const override { return "TProbeObject"; }
  void SetChanged() override { changed = true; }
  bool Editing() const override { return editing; }
  void BeginEdit() override { editing = true; }
  void EndEdit() override {
    // Counted so that a test can tell an edit that was ended from one that never began.
    ++endEdits;
    editing = false;
  }
  void DoLoadFromJson(const Json& object) override { note = ReadText(object, "note"); }
  void DoSaveToJson(Json& object) const override { object["note"] = note; }

  std::string note;
  bool changed = false;
  bool editing = false;
  int endEdits = 0;
};

// Called by each test that creates from JSON, so that it can run alone; in a full run the same
// name is therefore registered repeatedly. The factory returns a bare pointer: with a null owner
// the caller must delete the object.
void RegisterProbe() {
  RegisterMObjectClasses({{"TProbeObject", [](QGraphicsItem* owner, QObject* maker) -> TMObject* {
                             return new ProbeObject(owner, maker);
                           }}});
}

// Hooks installed for one test and removed afterwards.
struct HookScope {
  // Cleared on entry as well, so hooks left by an earlier test cannot fire here. Clearing on exit
  // drops lambdas that refer to the test's local variables, which would dangle once it returns.
  HookScope() { EditorContext::Instance().Hooks = {}; }
  ~HookScope() { EditorContext::Instance().Hooks = {}; }
};

TEST(TMObject, CommonKeysInOrderAllStrings) {
  RegisterProbe();
  ProbeObject object(nullptr, nullptr);
  object.SetId(7);
  object.SetBounds({12.5, 0.1f, 1024, 80});
  object.SetRotationAngle(30);
  object.SetAnimationType(4);
  object.note = "围棋";
  const Json json = TMObject::SaveAObjectToJson(&object);
  // Comparing the dumped text checks the order of the keys too: the common ones first, the kind's
  // own "note" last. The y value is 0.1f widened to double and written with 15 significant digits,
  // hence 0.100000001490116 and not 0.1.
  EXPECT_EQ(json.dump(),
            R"({"class":"TProbeObject","id":"7","x":"12.5","y":"0.100000001490116","width":"1024",)"
            R"("height":"80","angle":"30","anitype":"4","note":"围棋"})");
  EXPECT_TRUE(TMObject::SaveAObjectToJson(nullptr).is_null());

  std::unique_ptr<TMObject> copy(TMObject::CreateAObjectFromJson(json, nullptr, {}));
  ASSERT_NE(copy, nullptr);
  // Saving the loaded copy must give equal JSON, so no common key and no key of the kind's own is
  // lost on the way.
  EXPECT_EQ(TMObject::SaveAObjectToJson(copy.get()), json);
  EXPECT_FALSE(copy->HandleDraw());
  EXPECT_FALSE(copy->DashRtDraw());
}

TEST(TMObject, LenientReading) {
  RegisterProbe();
  HookScope hooks;
  struct Case {
    const char* json;
    int id;
    float x;
    int anitype;
  };
  // Text that is no number reads as 0, and a bare JSON number is taken like a string. The
  // animation type keeps only its low byte: 257 - 256 = 1. Without an OnGetId hook a missing id
  // stays 0.
  const Case withoutHook[] = {
      {R"({"class":"TProbeObject","x":"abc","anitype":"257"})", 0, 0, 1},
      {R"({"class":"TProbeObject","id":"0","x":"3"})", 0, 3, 0},
      {R"({"class":"TProbeObject","id":"9","x":5,"anitype":"8"})", 9, 5, 8},
  };
  for (const Case& c : withoutHook) {
    std::unique_ptr<TMObject> object(TMObject::CreateAObjectFromJson(Json::parse(c.json), nullptr, {}));
    ASSERT_NE(object, nullptr) << c.json;
    EXPECT_EQ(object->Id(), c.id) << c.json;
    EXPECT_EQ(object->DesignX(), c.x) << c.json;
    EXPECT_EQ(object->AnimationType(), c.anitype) << c.json;
  }
  // With the hook in place, an object whose JSON has no id gets its id from it.
  EditorContext::Instance().Hooks.OnGetId = [] { return 42; };
  std::unique_ptr<TMObject> object(
      TMObject::CreateAObjectFromJson(Json::parse(R"({"class":"TProbeObject"})"), nullptr, {}));
  EXPECT_EQ(object->Id(), 42);

  // An unregistered class, a name differing only in case, a missing class and JSON that is no
  // object all give a null pointer.
  for (const char* refused : {R"({"class":"TUnknown"})", R"({"class":"tprobeobject"})", R"({})", "[]"}) {
    EXPECT_EQ(TMObject::CreateAObjectFromJson(Json::parse(refused), nullptr, {}), nullptr) << refused;
  }
}

// A page that shows its objects at a scale of its own.
class ScaledHost final : public QGraphicsRectItem, public ObjectHost {
 public:
  explicit ScaledHost(double scale) : QGraphicsRectItem(0, 0, 2000, 1500), scale(scale) {}
  double ShownScale() const override { return scale; }
  // Open to change, so a test can rescale the page in place and then call ApplyShownScale on the
  // object.
  double scale;
};

// Shown at twice its design size, an object still reads and writes design units: a document's
// scale on the screen never leaks into what it saves, and a move by the user on the scaled page
// is saved in design units. Scaled back, the untouched geometry is exactly what was read.
TEST(TMObject, GeometryIsReadAndWrittenInDesignUnitsWhateverTheShownScale) {
  RegisterProbe();
  ScaledHost host(2);
  auto* object = TMObject::CreateAObjectFromJson(
      Json::parse(R"({"class":"TProbeObject","x":"10","y":"20","width":"30.3","height":"40"})"), &host, {});
  ASSERT_NE(object, nullptr);
  // The width is held as a float, so the expected value doubles 30.3f after widening; 2 * 30.3
  // would differ in the last digits.
  EXPECT_EQ(object->Bounds(), QRectF(20, 40, 2 * double(30.3f), 80));
  Json json;
  object->SaveToJson(json);
  EXPECT_EQ(json["x"], "10");
  EXPECT_EQ(json["width"], FormatSingle(30.3f));
  EXPECT_EQ(json["height"], "40");

  host.scale = 1.058;  // a wider page area: only what is shown changes
  object->ApplyShownScale();
  object->SaveToJson(json);
  EXPECT_EQ(json["y"], "20");
  EXPECT_EQ(json["width"], FormatSingle(30.3f));
  EXPECT_NEAR(object->Bounds().width(), 1.058 * 30.3, 1e-4);

  host.scale = 2;
  object->ApplyShownScale();
  // SetBounds takes shown units, and at scale 2 they are halved for the design: 50, 60, 90, 100
  // become 25, 30, 45, 50.
  object->SetBounds({50, 60, 90, 100});  // moved and resized on the page shown at 2
  object->SaveToJson(json);
  EXPECT_EQ(json["x"], "25");
  EXPECT_EQ(json["y"], "30");
  EXPECT_EQ(json["width"], "45");
  EXPECT_EQ(json["height"], "50");
  EXPECT_EQ(object->DesignWidth(), 45);

  ProbeObject loose(nullptr, nullptr);  // no host: shown at its design size
  loose.SetBounds({5, 6, 70, 80});
  EXPECT_EQ(loose.DesignWidth(), 70);
  EXPECT_EQ(loose.DesignY(), 6);
}

// Geometry read from a file is cut to what a page can hold; ordinary values stay as they are.
TEST(TMObject, GeometryFromAFileIsBoundedToAPage) {
  RegisterProbe();
  struct Case {
    const char* json;
    QRectF design;
  };
  // Positions are held to -4096..4096 and sizes to 0..4096: a height of -5 becomes 0 and 4097
  // becomes 4096, while both position limits pass unchanged.
  const Case cases[] = {
      {R"({"x":"12.5","y":"-30","width":"640","height":"480"})", {12.5, -30, 640, 480}},
      {R"({"x":"-100000","y":"5e6","width":"1e9","height":"-5"})", {-4096, 4096, 4096, 0}},
      {R"({"x":"4096","y":"-4096","width":"20000","height":"4097"})", {4096, -4096, 4096, 4096}},
  };
  for (const Case& c : cases) {
    Json json = Json::parse(c.json);
    json["class"] = "TProbeObject";
    std::unique_ptr<TMObject> object(TMObject::CreateAObjectFromJson(json, nullptr, {}));
    EXPECT_EQ(QRectF(object->DesignX(), object->DesignY(), object->DesignWidth(), object->DesignHeight()), c.design) << c.json;
    EXPECT_EQ(object->Bounds().size(), c.design.size()) << c.json;
  }
}

// A page whose document was designed at a tiny width shows its objects at a huge scale.
class ScaledPage final : public QGraphicsRectItem, public ObjectHost {
 public:
  explicit ScaledPage(double scale) : QGraphicsRectItem(0, 0, 800, 600), scale_(scale) {}
  [[nodiscard]] double ShownScale() const override { return scale_; }

 private:
  double scale_;
};

TEST(TMObject, AHugeShownScaleStaysWithinAPageAndKeepsTheDesign) {
  RegisterProbe();
  ScaledPage page(1000);
  Json json = Json::parse(R"({"x":"10","y":"-20","width":"250","height":"2"})");
  json["class"] = "TProbeObject";
  TMObject* object = TMObject::CreateAObjectFromJson(json, &page, {});
  ASSERT_NE(object, nullptr);
  // Scaled by 1000, x = 10000, y = -20000 and width = 250000 are cut to the limits, while height =
  // 2000 fits. The cut applies to the shown bounds alone, so the design values below stay as read.
  EXPECT_EQ(object->Bounds(), QRectF(4096, -4096, 4096, 2000));
  EXPECT_EQ(QRectF(object->DesignX(), object->DesignY(), object->DesignWidth(), object->DesignHeight()),
            QRectF(10, -20, 250, 2));
}

TEST(TMObject, FlyInStartsAndStops) {
  QGraphicsRectItem page(0, 0, 800, 600);
  // The default pen would widen the item's bounding rectangle by half a unit on each side, off the
  // 800 and 600 expected below.
  page.setPen(Qt::NoPen);  // the page is exactly its rectangle
  HookScope hooks;
  int frames = 0;
  EditorContext::Instance().Hooks.OnAnimationProcess = [&] { ++frames; };
  struct Case {
    int type;
    std::optional<double> x, y;
  };
  // Types run clockwise from the left. A start lies just outside the page: minus the object's own
  // 80 x 40 on the left or top, the page's 800 or 600 on the right or bottom. An empty value means
  // that axis does not move and has no animator.
  const Case cases[] = {{1, -80, {}}, {2, -80, -40}, {3, {}, -40}, {4, 800, -40},
                        {5, 800, {}}, {6, 800, 600},  {7, {}, 600}, {8, -80, 600}};
  for (const Case& c : cases) {
    ProbeObject object(&page, nullptr);
    object.SetBounds({100, 50, 80, 40});
    object.SetAnimationType(c.type);
    object.LoadAnimation();
    // Asserted, not just expected, because the animators are dereferenced right after.
    ASSERT_EQ(object.AnimatorX() != nullptr, c.x.has_value()) << c.type;
    ASSERT_EQ(object.AnimatorY() != nullptr, c.y.has_value()) << c.type;
    if (c.x) {
      EXPECT_EQ(object.AnimatorX()->startValue().toDouble(), *c.x);
      EXPECT_EQ(object.AnimatorX()->endValue().toDouble(), 100);
      EXPECT_EQ(object.AnimatorX()->duration(), 500);
      EXPECT_EQ(object.AnimatorX()->easingCurve().type(), QEasingCurve::Linear);
    }
    if (c.y) {
      EXPECT_EQ(object.AnimatorY()->startValue().toDouble(), *c.y);
      EXPECT_EQ(object.AnimatorY()->endValue().toDouble(), 50);
    }
  }
  // One fly-in runs to its end at the object's own place.
  ProbeObject object(&page, nullptr);
  object.SetBounds({100, 50, 80, 40});
  object.setVisible(false);
  object.SetAnimationType(4);
  object.LoadAnimation();
  EXPECT_TRUE(object.isVisible());
  // LoadAnimation has already moved the object to its start near 800, before the event loop runs.
  EXPECT_GT(object.Bounds().x(), 700);
  // The wait runs the event loop that drives the animation; 2000 ms leaves ample room for its 500
  // ms.
  ASSERT_TRUE(QTest::qWaitFor([&] { return object.AnimatorY()->state() == QAbstractAnimation::Stopped; }, 2000));
  EXPECT_EQ(object.Bounds().topLeft(), QPointF(100, 50));
  EXPECT_EQ(object.pos(), QPointF(100, 50));
  EXPECT_GT(frames, 2);

  ProbeObject still(&page, nullptr);
  still.SetAnimationType(0);
  still.LoadAnimation();
  EXPECT_EQ(still.AnimatorX(), nullptr);
  // Type 0, no animation, plus the eight directions, so the type serves as the index: entry 4
  // names the upper right, as case 4 does above.
  EXPECT_EQ(GetAnimationTypes().size(), 9);
  EXPECT_EQ(GetAnimationTypes()[4], "从右上方飞入");
}

TEST(TMObject, MouseDownSelectsAndEndsOtherEdits) {
  HookScope hooks;
  std::vector<std::string> calls;
  auto& h = EditorContext::Instance().Hooks;
  h.OnHidePageEditor = [&] { calls.push_back("hidePage"); };
  h.OnObjectRightClick = [&](TMObject*) { calls.push_back("right"); };
  h.OnSelectObject = [&](TMObject*) { calls.push_back("select"); };
  QGraphicsScene scene;
  auto* page = new QGraphicsRectItem(0, 0, 800, 600);
  scene.addItem(page);
  auto* a = new ProbeObject(page, nullptr);
  auto* b = new ProbeObject(page, nullptr);
  a->SetBounds({10, 10, 100, 100});
  b->SetBounds({300, 300, 100, 100});
  b->BeginEdit();
  // Sends a press and its release straight to the scene, with no view needed. The local position
  // subtracts (10, 10), the corner of a, so this helper suits presses on a only. The release lets
  // the scene drop its mouse grab.
  const auto press = [&](Qt::MouseButton button, QPointF at) {
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
    event.setButton(button);
    event.setButtons(button);
    event.setScenePos(at);
    event.setPos(at - QPointF(10, 10));
    QApplication::sendEvent(&scene, &event);
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setButton(button);
    release.setScenePos(at);
    QApplication::sendEvent(&scene, &release);
  };
  press(Qt::RightButton, {50, 50});
  // A right press selects too, after the right-click hook; the page editor is hidden before both.
  EXPECT_EQ(calls, (std::vector<std::string>{"hidePage", "right", "select"}));
  EXPECT_TRUE(a->HandleDraw());
  EXPECT_FALSE(b->HandleDraw());
  EXPECT_FALSE(b->Editing());
  // Only the other object's edit is ended; the pressed one gets no EndEdit call.
  EXPECT_EQ(a->endEdits, 0);

  EditorContext::Instance().IsDesignMode = false;
  ProbeObject viewOnly(page, nullptr);
  // Restored before the checks: the view-only state is settled when the object is constructed, and
  // later tests must find design mode on.
  EditorContext::Instance().IsDesignMode = true;
  EXPECT_EQ(viewOnly.acceptedMouseButtons(), Qt::NoButton);
  EXPECT_FALSE(viewOnly.HandleDraw());
}

}  // namespace
}  // namespace qz::editor
