// The desktop program's drawing speed, offscreen: one full redraw of the price graph on the image
// canvas, a click on Next Day up to the repainted graph, and a repaint of the graph under the
// moving crosshair. Goals: redraw under 2 ms, Next Day to repaint under 16 ms (one frame), and
// the crosshair's repaint under 4 ms (a quarter of a frame).

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>

#include "core/graph.h"
#include "core/session_state.h"
#include "season/startup.h"
#include "ui/graph_widget.h"
#include "ui/main_window.h"

namespace {

// A corn season of 1985 on the bundled data, on its first day, in a shown main window. Messages
// are answered without showing them (OK, and No to every question).
struct Desk {
    Session s;
    MainWindow w{s};

    Desk() {
        w.Shell().SetMessageAnswerer([](const std::string&, MsgIcon, MsgButtons buttons,
                                        const std::string&) -> std::optional<MsgAnswer> {
            return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
        });
        ResetSession(s, w.Shell());
        s.gRandom.Seed(7);
        ParseCommandLine(s, {FARMRISK_DATA_DIR}, QDir::currentPath().toStdString());
        s.gsFirstName = "kernel";
        s.gsLastName = "7853";
        CheckCodeWords(s);
        w.SetControlsVisible(true);
        w.show();
        QApplication::processEvents();
        ok = Initialize(s, w.Shell());
        QApplication::processEvents();
    }
    bool ok = false;
};

void BM_GraphFullRedraw(benchmark::State& state) {
    Desk desk;
    if (!desk.ok) {
        state.SkipWithError("the bundled corn 1985 season did not load");
        return;
    }
    ImageCanvas& canvas = desk.w.Graph()->Canvas();
    for (auto _ : state) {
        RedrawGraph(desk.s, desk.w.Shell());
        benchmark::DoNotOptimize(canvas.Image().constBits());  // ends the painting
    }
    state.counters["width"] = canvas.Width();
    state.counters["height"] = canvas.Height();
}
BENCHMARK(BM_GraphFullRedraw)->Unit(benchmark::kMicrosecond);

void BM_NextDayClickToRepaint(benchmark::State& state) {
    Desk desk;
    if (!desk.ok) {
        state.SkipWithError("the bundled corn 1985 season did not load");
        return;
    }
    auto* nextDay = desk.w.findChild<QAbstractButton*>("cmdNextDay");
    const Session start = desk.s;
    const Date last = start.gvDateLatest + 60;  // well inside the displayed contract's life
    for (auto _ : state) {
        nextDay->click();
        desk.w.Graph()->repaint();
        if (desk.s.gvDateLatest >= last) {
            state.PauseTiming();
            desk.s = start;
            RedrawGraph(desk.s, desk.w.Shell());
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_NextDayClickToRepaint)->Unit(benchmark::kMicrosecond);

// The pointer moved a day over the plot: the graph repainted with the crosshair and its readout,
// as at every move of the mouse over it.
void BM_GraphRepaintUnderTheCrosshair(benchmark::State& state) {
    Desk desk;
    if (!desk.ok) {
        state.SkipWithError("the bundled corn 1985 season did not load");
        return;
    }
    GraphWidget* graph = desk.w.Graph();
    const int y = desk.s.giGraphTop + 60;
    const int columns[] = {GraphX(desk.s, 5), GraphX(desk.s, 6)};
    int move = 0;
    for (auto _ : state) {
        const QPointF at(columns[move++ % 2], y);
        QMouseEvent event(QEvent::MouseMove, at, graph->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(graph, &event);
        graph->repaint();
    }
}
BENCHMARK(BM_GraphRepaintUnderTheCrosshair)->Unit(benchmark::kMicrosecond);

QtMessageHandler gStandardHandler = nullptr;
// The offscreen platform has no window manager; its notices about that would drown the table.
void QuietOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith("This plugin does not support")) return;
    if (gStandardHandler) gStandardHandler(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    gStandardHandler = qInstallMessageHandler(QuietOffscreenNotices);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
