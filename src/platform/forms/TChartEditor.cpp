#include "platform/forms/TChartEditor.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/chart/TChart.h"
#include "platform/core/QtText.h"
#include "platform/forms/HandlerGuard.h"
#include "platform/forms/KeyCodes.h"

namespace {

const char* const kCaption = "Edit Chart";
constexpr int kClientWidth = 420;
constexpr int kClientHeight = 380;
// Lines of the title box: titles may have several.
constexpr int kTitleLines = 3;

struct AxisPage {
    TAxisPosition position;
    const char* name;
};
constexpr AxisPage kAxisPages[] = {{TAxisPosition::Left, "Left Axis"},
                                   {TAxisPosition::Right, "Right Axis"},
                                   {TAxisPosition::Top, "Top Axis"},
                                   {TAxisPosition::Bottom, "Bottom Axis"}};

// Numbers as the program writes them everywhere (shortest round trip, "C" rules).
QString NumberText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

// The number in `text` (blanks around it allowed), or `fallback` when it does not read as a
// finite number.
double ReadNumber(const QString& text, double fallback) {
    const std::string bytes = text.trimmed().toStdString();
    double value = 0.0;
    const char* first = bytes.data();
    const char* last = first + bytes.size();
    if (!bytes.empty() && *first == '+')
        ++first;
    const auto result = std::from_chars(first, last, value);
    if (bytes.empty() || result.ec != std::errc() || result.ptr != last || !std::isfinite(value))
        return fallback;
    return value;
}

// The edited text, in the encoding of the text it started from.
std::string TextOf(const QString& edited, const std::string& original) {
    return FromQString(edited, !IsValidUtf8(original));
}

QCheckBox* AddCheckBox(QFormLayout* layout, const char* caption, bool checked) {
    auto* box = new QCheckBox(QString::fromUtf8(caption));
    box->setChecked(checked);
    layout->addRow(box);
    return box;
}

QLineEdit* AddEdit(QFormLayout* layout, const char* label, const QString& text) {
    auto* edit = new QLineEdit(text);
    layout->addRow(QString::fromUtf8(label), edit);
    return edit;
}

}  // namespace

TChartEditor::TChartEditor(TComponent* owner, TChart* chart) : TForm(owner) {
    m_chart.Show(chart);
    if (chart)
        m_original = ReadChartSettings(*chart);
    SetCaption(kCaption);
    SetBorderStyle(bsDialog);
    SetPosition(poOwnerFormCenter);
    Build();
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);
    SetKeyPreview(true);
    // Enter answers OK and Esc Cancel, wherever the focus is but in the title box, where
    // Enter starts a new line.
    OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState) {
        if (key == VK_ESCAPE) {
            key = 0;
            SetModalResult(mrCancel);
        } else if (key == VK_RETURN && !m_title->hasFocus()) {
            key = 0;
            SetModalResult(mrOk);
        }
    };
}

void TChartEditor::Build() {
    auto* pages = new QTabWidget;

    auto* chartPage = new QWidget;
    auto* chartLayout = new QFormLayout(chartPage);
    m_title = new QPlainTextEdit(ToQString(m_original.Title));
    m_title->setFixedHeight(m_title->fontMetrics().lineSpacing() * kTitleLines +
                            2 * m_title->frameWidth() + m_title->document()->documentMargin() * 2);
    chartLayout->addRow(QStringLiteral("Title:"), m_title);
    m_titleVisible = AddCheckBox(chartLayout, "Title visible", m_original.TitleVisible);
    m_legendVisible = AddCheckBox(chartLayout, "Legend visible", m_original.LegendVisible);
    pages->addTab(chartPage, QStringLiteral("Chart"));

    for (const AxisPage& page : kAxisPages) {
        const ChartAxisSettings& axis = m_original.Axes[static_cast<int>(page.position)];
        AxisControls& controls = m_axes[static_cast<int>(page.position)];
        auto* widget = new QWidget;
        auto* layout = new QFormLayout(widget);
        controls.Visible = AddCheckBox(layout, "Visible", axis.Visible);
        controls.Title = AddEdit(layout, "Title:", ToQString(axis.Title));
        controls.Automatic = AddCheckBox(layout, "Automatic", axis.Automatic);
        controls.Minimum = AddEdit(layout, "Minimum:", NumberText(axis.Minimum));
        controls.Maximum = AddEdit(layout, "Maximum:", NumberText(axis.Maximum));
        controls.Logarithmic = AddCheckBox(layout, "Logarithmic", axis.Logarithmic);
        controls.Inverted = AddCheckBox(layout, "Inverted", axis.Inverted);
        controls.Increment = AddEdit(layout, "Increment:", NumberText(axis.Increment));
        pages->addTab(widget, QString::fromUtf8(page.name));
    }

    auto* seriesList = new QWidget;
    auto* seriesLayout = new QFormLayout(seriesList);
    for (const ChartSeriesSettings& series : m_original.Series) {
        SeriesControls controls;
        controls.Title = new QLineEdit(ToQString(series.Title));
        controls.Active = new QCheckBox(QStringLiteral("Active"));
        controls.Active->setChecked(series.Active);
        auto* row = new QHBoxLayout;
        row->addWidget(controls.Title, 1);
        row->addWidget(controls.Active);
        seriesLayout->addRow(row);
        m_series.push_back(controls);
    }
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(seriesList);
    pages->addTab(scroll, QStringLiteral("Series"));

    m_ok = new QPushButton(QStringLiteral("OK"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    QObject::connect(m_ok, &QPushButton::clicked, EventContext(),
                     [this] { RunGuarded([this] { SetModalResult(mrOk); }); });
    QObject::connect(m_cancel, &QPushButton::clicked, EventContext(),
                     [this] { RunGuarded([this] { SetModalResult(mrCancel); }); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(ClientWidget());
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
}

ChartSettings TChartEditor::Values() const {
    ChartSettings values = m_original;
    values.Title = TextOf(m_title->toPlainText(), m_original.Title);
    values.TitleVisible = m_titleVisible->isChecked();
    values.LegendVisible = m_legendVisible->isChecked();
    for (int side = 0; side < 4; ++side) {
        const AxisControls& controls = m_axes[side];
        ChartAxisSettings& axis = values.Axes[side];
        axis.Visible = controls.Visible->isChecked();
        axis.Title = TextOf(controls.Title->text(), axis.Title);
        axis.Automatic = controls.Automatic->isChecked();
        axis.Minimum = ReadNumber(controls.Minimum->text(), axis.Minimum);
        axis.Maximum = ReadNumber(controls.Maximum->text(), axis.Maximum);
        axis.Logarithmic = controls.Logarithmic->isChecked();
        axis.Inverted = controls.Inverted->isChecked();
        axis.Increment = ReadNumber(controls.Increment->text(), axis.Increment);
    }
    for (std::size_t i = 0; i < m_series.size(); ++i) {
        values.Series[i].Title = TextOf(m_series[i].Title->text(), values.Series[i].Title);
        values.Series[i].Active = m_series[i].Active->isChecked();
    }
    return values;
}

void TChartEditor::Apply() {
    if (TChart* chart = m_chart.Get())
        ApplyChartSettings(*chart, Values());
}

int TChartEditor::Execute() {
    const int result = ShowModal();
    if (result == mrOk)
        Apply();
    return result;
}
