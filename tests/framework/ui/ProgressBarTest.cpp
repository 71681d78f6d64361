/*
 * Checks how a progress bar turns a value into a fraction from 0 to 1 and shows it on an image's
 * fill or on a slider. Values arrive from a bound source or from direct calls, and are either
 * applied at once or eased over frames, depending on the optional interpolation time. Make builds
 * a bar whose change event feeds a counter, so a test can compare the value shown with the number
 * of notices. The frame time is fixed, which lets most easing results be compared exactly.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "framework/ui/ProgressBar.h"
#include "framework/values/FloatObject.h"

using engine::Color;
using tarnwick::Extensions::Types::Optional;
using tarnwick::Runtime::FloatObject;
using tarnwick::Runtime::UI::ProgressBar;

namespace {

// Frames of a quarter second, so that easing steps land on exact binary fractions.
class ProgressBarTest : public testing::Test {
protected:
    ProgressBarTest() {
        runtime.SetFixedFrameTime(0.25f);
        engine::Log::AddSink(log);
    }
    ~ProgressBarTest() override { engine::Log::RemoveSink(log); }

    // Built with its fields set before it activates; `configure` sets them.
    template <class Configure>
    ProgressBar& Make(ProgressBar::BarType type, Configure&& configure) {
        // Holds back activation until this function returns. The bar reads its source and settings
        // when it activates, so `configure` has to run inside the scope.
        engine::BuildScope scope;
        auto& object = engine::SceneObject::Create("bar");
        // These members point at the parts of the bar made last; a test that makes several bars
        // must check one before making the next.
        image = &object.Attach<engine::Image>();
        slider = &object.Attach<engine::Slider>();
        sliderGraphic =
            &engine::SceneObject::Create("fill", &object.GetTransform()).Attach<engine::Image>();
        slider->SetTargetGraphic(sliderGraphic);
        auto& bar = object.Attach<ProgressBar>();
        bar._type = type;
        bar._graphic = image;
        bar._slider = slider;
        // Subscribed before activation, so a notice fired while the bar activates is counted too.
        bar._onValueChanged.Add([this] { ++changes; });
        configure(bar);
        return bar;
    }
    ProgressBar& Make(ProgressBar::BarType type = ProgressBar::BarType::ImageFill) {
        return Make(type, [](ProgressBar&) {});
    }

    // Declared first because the source below is created from its assets; members are initialized
    // in this order and destroyed in reverse.
    engine::Runtime runtime;
    std::shared_ptr<engine::CapturingSink> log = std::make_shared<engine::CapturingSink>();
    FloatObject& source = runtime.Assets().Create<FloatObject>("depth");
    engine::Image* image = nullptr;
    engine::Slider* slider = nullptr;
    engine::Image* sliderGraphic = nullptr;
    int changes = 0;
};

// One source range and value, whether the bar takes the value raw, and the fraction it must then
// show.
struct SourceCase {
    float min, max, value;
    bool raw;
    float fraction;
};

TEST_F(ProgressBarTest, TheSourceIsMappedFromItsRangeUnlessTakenRaw) {
    // Mapping is (value - min) / (max - min): 5 in -10..10 gives 15 / 20 = 0.75. Raw values skip
    // the mapping but are still cut to 0..1, so 50 shows as 1 and -5 as 0. A range of zero width
    // gives 0 instead of a division by zero.
    const SourceCase cases[] = {
        {0, 200, 50, false, 0.25f}, {0, 200, 50, true, 1.0f},  {-10, 10, 5, false, 0.75f},
        {0, 1, 0.4f, true, 0.4f},   {0, 200, -5, true, 0.0f},  {100, 100, 100, false, 0.0f},
        {0, 200, 200, false, 1.0f}, {-1, -1, -1, false, 0.0f},
    };
    for (const SourceCase& c : cases) {
        source.SetMinMax(c.min, c.max);
        source.SetValue(c.value);
        ProgressBar& bar = Make(ProgressBar::BarType::ImageFill, [&](ProgressBar& b) {
            b._source = source;
            b._useSourceRawValue = c.raw;
            // An empty optional turns easing off, so the bar already shows the source's value when
            // Make returns.
            b._interpolationTime = Optional<float>();
        });
        EXPECT_EQ(bar.progress(), c.fraction) << c.value << " in " << c.min << ".." << c.max;
        EXPECT_EQ(image->FillFraction(), c.fraction);
        // The source is shared by the cases, so the bar is removed before the next one changes it.
        engine::Destroy(bar.Owner());
        runtime.RunFrames(1);
    }
}

TEST_F(ProgressBarTest, EasingBlendsFromTheValueReachedAndNeverSnaps) {
    ProgressBar& bar = Make();
    bar.UpdateValue(1.0f);
    // The first step re-applies where the bar is and fires.
    EXPECT_EQ(bar.progress(), 0.0f);
    EXPECT_EQ(changes, 1);
    // Each step blends from the value already reached, with elapsed time over duration as the
    // weight: 0.25, then 0.25 + 0.75 * 0.5 = 0.625, then 0.625 + 0.375 * 0.75 = 0.90625. At the
    // full second the easing ends without another step, so the bar stays short of 1.
    const float expected[] = {0.25f, 0.625f, 0.90625f, 0.90625f, 0.90625f};
    for (float e : expected) {
        runtime.RunFrames(1);
        EXPECT_EQ(bar.progress(), e);
        EXPECT_EQ(image->FillFraction(), e);
    }
    // One notice from the immediate first step and three from the frames that moved the bar.
    EXPECT_EQ(changes, 4);
    EXPECT_FALSE(bar.IsInterpolating());
}

TEST_F(ProgressBarTest, ASecondCallInTheSameFrameLeavesOnlyItsOwnEasing) {
    ProgressBar& bar = Make();
    bar.UpdateValue(1.0f);
    bar.UpdateValue(0.5f);
    // Each call makes its first step at once, which gives two notices before a frame has run.
    EXPECT_EQ(changes, 2);
    runtime.RunFrames(1);
    // Only the second target counts: 0.5 * 0.25 = 0.125.
    EXPECT_EQ(bar.progress(), 0.125f);
    EXPECT_EQ(changes, 3) << "one routine stepped, not two";
}

// A duration of zero, below zero or NaN isn't the same as no duration: the new value is dropped,
// whereas an empty optional applies it at once.
TEST_F(ProgressBarTest, AnInterpolationTimeOfZeroOrLessChangesNothingAndFiresNothing) {
    for (float time : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        changes = 0;
        ProgressBar& bar = Make(ProgressBar::BarType::ImageFill,
                                [&](ProgressBar& b) { b._interpolationTime = Optional(time); });
        bar.UpdateValue(0.8f);
        runtime.RunFrames(3);
        EXPECT_EQ(bar.progress(), 0.0f) << time;
        EXPECT_EQ(changes, 0) << time;
        engine::Destroy(bar.Owner());
    }
}

TEST_F(ProgressBarTest, WithoutInterpolationValuesApplyAtOnceAndAreClamped) {
    ProgressBar& bar = Make(ProgressBar::BarType::ImageFill,
                            [](ProgressBar& b) { b._interpolationTime = Optional<float>(); });
    // Covers a plain value, both sides of the range, and the special floats: NaN must show as 0
    // and infinity as 1.
    const float inputs[] = {0.3f, 1.7f, -0.2f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()};
    const float shown[] = {0.3f, 1.0f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 5; ++i) {
        bar.UpdateValue(inputs[i]);
        EXPECT_EQ(bar.progress(), shown[i]) << inputs[i];
        EXPECT_EQ(image->FillFraction(), shown[i]) << inputs[i];
    }
    // Every call fires, even when the value shown stays the same, as with -0.2 and then NaN, which
    // both give 0.
    EXPECT_EQ(changes, 5);
}

TEST_F(ProgressBarTest, ColourLerpTintsTheImageOrTheSlidersGraphic) {
    // The channels run in different directions, yet all of them meet at 0.5 halfway, an exact
    // float, so the colours can be compared for equality.
    const Color min(0.0f, 0.25f, 1.0f, 0.0f), max(1.0f, 0.75f, 0.0f, 1.0f);
    const Color mean(0.5f, 0.5f, 0.5f, 0.5f);
    auto tinted = [&](ProgressBar& b) {
        b._interpolationTime = Optional<float>();
        b._useColorLerp = true;
        b._minColor = min;
        b._maxColor = max;
    };
    ProgressBar& fill = Make(ProgressBar::BarType::ImageFill, tinted);
    fill.UpdateValueNonInterpolate(0.5f);
    EXPECT_EQ(image->GetColor(), mean);
    EXPECT_EQ(sliderGraphic->GetColor(), Color::White()) << "an image bar leaves the slider";

    // This call moves `image` and `slider` on to the new bar, so the checks below say nothing
    // about the first one.
    ProgressBar& linear = Make(ProgressBar::BarType::Linear, tinted);
    linear.UpdateValueNonInterpolate(0.5f);
    EXPECT_EQ(slider->NormalizedValue(), 0.5f);
    EXPECT_EQ(sliderGraphic->GetColor(), mean);
    EXPECT_EQ(image->GetColor(), Color::White()) << "a slider bar leaves the image";
    EXPECT_EQ(image->FillFraction(), 1.0f);
    linear.UpdateValueNonInterpolate(1.0f);
    EXPECT_EQ(sliderGraphic->GetColor(), max);

    // Without the colour option, the same update must leave the tint as it was.
    ProgressBar& plain = Make(ProgressBar::BarType::ImageFill,
                              [](ProgressBar& b) { b._interpolationTime = Optional<float>(); });
    plain.UpdateValueNonInterpolate(0.5f);
    EXPECT_EQ(image->GetColor(), Color::White());
}

TEST_F(ProgressBarTest, FollowsItsSourceOnlyWhileActiveAndEasesItsChanges) {
    source.SetMinMax(0, 10);
    source.SetValue(5);
    ProgressBar& bar = Make(ProgressBar::BarType::ImageFill, [&](ProgressBar& b) {
        b._source = source;
        b._interpolationTime = Optional(0.5f);
    });
    // The target is 5 / 10 = 0.5. After one frame the weight is 0.25 / 0.5 = 0.5, which gives
    // 0.25; the second frame uses up the half second and adds no step.
    runtime.RunFrames(2);
    EXPECT_EQ(bar.progress(), 0.25f) << "eased halfway toward 0.5";

    bar.Owner().SetActive(false);
    EXPECT_FALSE(bar.IsInterpolating()) << "deactivation ends the easing";
    // Changed while the bar is inactive, so it isn't listening and keeps 0.25 until it is
    // activated again.
    source.SetValue(10);
    EXPECT_EQ(bar.progress(), 0.25f);
    changes = 0;
    bar._interpolationTime = Optional<float>();
    bar.Owner().SetActive(true);
    EXPECT_EQ(bar.progress(), 1.0f) << "reactivated, it shows the source at once";
    EXPECT_EQ(changes, 1);
    source.SetValue(2);
    EXPECT_EQ(bar.progress(), 0.2f);
}

// An inactive object can't run the easing routine, so the value is applied in full at once and no
// error is logged.
TEST_F(ProgressBarTest, AnInactiveBarAppliesAtOnceInsteadOfStartingARoutine) {
    ProgressBar& bar = Make();
    bar.Owner().SetActive(false);
    bar.UpdateValue(0.6f);
    EXPECT_EQ(bar.progress(), 0.6f);
    EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
}

}  // namespace
