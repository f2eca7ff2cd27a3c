#include "Nightcast_Monitor/chart/ChartCanvas.h"

#include "NightcastKit/Accessibility.h"
#include "NightcastKit/key/LegendLayout.h"
#include "Nightcast_Monitor/chart/ChartModel.h"
#include "Nightcast_Monitor/chart/ChartPointer.h"
#include "Nightcast_Monitor/chart/LegendView.h"
#include "OwlcrestLib/OwlcrestUI/common/Appearance.h"
#include "OwlcrestLib/OwlcrestUI/common/SystemSymbol.h"

#include <QAccessibleWidget>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::StringLiterals;

namespace NightcastMonitor {

namespace {

// Paints the model's chart into its frame, aspect kept, on black.
class ChartImageView : public QWidget
{
public:
    ChartImageView(ChartModel* model, QWidget* parent)
        : QWidget(parent)
        , m_model(model)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Qt described the view as a plain widget while it was being made.
        NightcastKit::Accessibility::forgetDescription(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (!m_model || m_model->image().isNull())
            return;
        const QImage& image = m_model->image();
        const QRectF target = ChartPointer::fittedRect(image.deviceIndependentSize(), size());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, OwlcrestUI::Appearance::forAppliedAppearance(image));
    }

private:
    QPointer<ChartModel> m_model;
};

// A cloud outline crossed out, for desktops whose icon theme has no such icon.
QWidget* makeUnavailableView(QWidget* parent, QLabel** iconLabel, QLabel** errorLabel)
{
    // The icon and the message label are handed back because the canvas goes on changing them:
    // relayout() hides the icon when room is short and showModelState() sets the text.
    auto* view = new QWidget(parent);
    view->setObjectName(u"chartUnavailableView"_s);
    // Stretch above and below rather than a centred layout, so the wrapped texts get the full width.
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(2);

    const QColor secondary = view->palette().color(QPalette::PlaceholderText);
    auto* icon = new QLabel(view);
    icon->setObjectName(u"chartUnavailableIcon"_s);
    icon->setAlignment(Qt::AlignCenter);
    const QIcon cloudOff = OwlcrestUI::systemSymbol(u"cloud.slash"_s);
    // The device pixel ratio keeps the 48 by 48 icon sharp on scaled screens, where it needs more
    // pixels than that.
    icon->setPixmap(cloudOff.pixmap(QSize(48, 48), view->devicePixelRatioF()));

    auto* title = new QLabel(ChartCanvas::tr("Chart unavailable"), view);
    title->setObjectName(u"chartUnavailableTitle"_s);
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title->setFont(titleFont);

    // Messages come from the server or the network stack: shown as plain text, exactly as they are.
    auto* message = new QLabel(view);
    message->setObjectName(u"chartErrorMessage"_s);
    message->setTextFormat(Qt::PlainText);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* hint = new QLabel(ChartCanvas::retryHint(), view);
    hint->setObjectName(u"chartRetryHint"_s);
    hint->setTextFormat(Qt::PlainText);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    // Only these two texts are toned down; the title keeps the normal text colour.
    for (QLabel* label : {message, hint}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, secondary);
        label->setPalette(palette);
    }

    layout->addStretch();
    layout->addWidget(icon);
    layout->addWidget(title);
    layout->addWidget(message);
    layout->addWidget(hint);
    layout->addStretch();
    *iconLabel = icon;
    *errorLabel = message;
    return view;
}

QWidget* makeLoadingView(QWidget* parent)
{
    auto* view = new QWidget(parent);
    view->setObjectName(u"chartLoadingView"_s);
    auto* layout = new QVBoxLayout(view);
    layout->setAlignment(Qt::AlignCenter);

    auto* busy = new QProgressBar(view);
    busy->setObjectName(u"chartLoadingIndicator"_s);
    // An empty range makes Qt show a moving busy bar instead of a percentage, as no progress is
    // known here.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedWidth(160);
    // The bar shows no text, so assistive technology needs a name for it.
    busy->setAccessibleName(ChartCanvas::tr("Loading chart"));

    auto* label = new QLabel(ChartCanvas::tr("Loading chart"), view);
    label->setObjectName(u"chartLoadingLabel"_s);
    label->setAlignment(Qt::AlignCenter);

    layout->addWidget(busy, 0, Qt::AlignHCenter);
    layout->addWidget(label);
    return view;
}

// The canvas reads as one graphic whose description tells its state; it is busy while it loads.
class ChartCanvasAccessible : public QAccessibleWidget
{
public:
    explicit ChartCanvasAccessible(ChartCanvas* canvas)
        : QAccessibleWidget(canvas, QAccessible::Graphic)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Asked of the canvas at every query, so it can't go stale. The cast holds because the
        // constructor accepts nothing but a ChartCanvas.
        state.busy = static_cast<ChartCanvas*>(widget())->isLoading();
        return state;
    }
};

// The chart itself, which takes the focus and moves the cell cursor: a graphic whose description names the
// colours under the cursor. Qt would make a plain widget a client area, which screen readers pass over.
class ChartImageAccessible : public QAccessibleWidget
{
public:
    explicit ChartImageAccessible(QWidget* view)
        : QAccessibleWidget(view, QAccessible::Graphic)
    {}
};

QAccessibleInterface* chartCanvasAccessible(const QString&, QObject* object)
{
    if (auto* canvas = qobject_cast<ChartCanvas*>(object))
        return new ChartCanvasAccessible(canvas);
    if (auto* view = dynamic_cast<ChartImageView*>(object))
        return new ChartImageAccessible(view);
    return nullptr;
}

} // namespace

ChartCanvas::ChartCanvas(ChartModel* model, bool showsKey, NightcastKit::Units units, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_showsKey(showsKey)
    , m_units(units)
{
    // Before the parts are made, so none is described without it.
    static const bool accessibleInstalled = (QAccessible::installFactory(chartCanvasAccessible), true);
    Q_UNUSED(accessibleInstalled);
    m_chartView = new ChartImageView(model, this);
    m_loadingView = makeLoadingView(this);
    m_keyView = new LegendView(units, model->layoutSize().width(), this);
    m_chartView->setObjectName(u"chartImageView"_s);
    m_keyView->setObjectName(u"chartKeyView"_s);
    m_pointer = new ChartPointer(
        model, m_chartView, m_keyView, [this] { return m_units; }, this);
    connect(m_pointer, &ChartPointer::explanationChanged, this, &ChartCanvas::explanationChanged);
    connect(m_pointer, &ChartPointer::dragRequested, this, &ChartCanvas::dragRequested);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    connect(model, &ChartModel::imageChanged, this, &ChartCanvas::showModelState);
    connect(model, &ChartModel::errorMessageChanged, this, &ChartCanvas::showModelState);
    connect(model, &ChartModel::fetchedAtChanged, this, &ChartCanvas::showModelState);
    connect(model, &ChartModel::nativeSizeChanged, this, [this] {
        updateGeometry();
        relayout();
    });
    showModelState();
}

void ChartCanvas::setShowsKey(bool shows)
{
    if (shows == m_showsKey)
        return;
    m_showsKey = shows;
    // The key adds to the preferred height, so the surrounding layout has to ask again; the frames
    // inside change even if the canvas size doesn't.
    updateGeometry();
    relayout();
}

void ChartCanvas::setUnits(NightcastKit::Units units)
{
    if (units == m_units)
        return;
    m_units = units;
    // Units don't enter into any size here, so no new layout is needed.
    m_keyView->setUnits(units);
}

void ChartCanvas::setSiteName(const QString& name)
{
    if (name == m_siteName)
        return;
    m_siteName = name;
    // The name appears only in the accessible texts, which showModelState() renews through
    // describe().
    showModelState();
}

bool ChartCanvas::isLoading() const
{
    // This is about what can be shown, not about network activity: a refresh behind a visible
    // chart doesn't count as loading.
    return m_model && m_model->image().isNull() && !m_model->errorMessage();
}

QSize ChartCanvas::sizeHint() const
{
    const QSizeF chart = m_model ? m_model->layoutSize() : QSizeF();
    const qreal key = m_showsKey ? NightcastKit::LegendLayout::height : 0;
    return QSize(qRound(chart.width()), qRound(chart.height() + key));
}

// Keeps the proportions of chart and key together. With a chart of 1242 by 292 and the key hidden,
// a width of 621 gives 146.
int ChartCanvas::heightForWidth(int width) const
{
    const QSizeF chart = m_model ? m_model->layoutSize() : QSizeF();
    // A default QSizeF is -1 by -1, so a missing model ends here with Qt's answer for "no
    // preferred height" and nothing is divided by it. The negated test also catches a width that
    // is not a number.
    if (!(chart.width() > 0))
        return -1;
    const qreal key = m_showsKey ? NightcastKit::LegendLayout::height : 0;
    return qRound((chart.height() + key) * width / chart.width());
}

QString ChartCanvas::retryHint()
{
    // The chart window's menus are a layer above; their translators keep this quote in step with them.
    const QString shortcut = QKeySequence(Qt::CTRL | Qt::Key_R).toString(QKeySequence::NativeText);
    return tr("If you want to retry loading it choose View > Reload Chart (%1).").arg(shortcut);
}

void ChartCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void ChartCanvas::showModelState()
{
    // A chart outranks an error: when a refresh fails, the old chart stays visible and the message
    // is not shown over it.
    const bool hasImage = m_model && !m_model->image().isNull();
    const auto error = m_model ? m_model->errorMessage() : std::nullopt;
    // The failure placeholder (icon, wrapped texts) is built when a failure first needs it, so that the
    // first paint of a window waits only for what it shows.
    if (!hasImage && error && !m_unavailableView)
        m_unavailableView = makeUnavailableView(this, &m_unavailableIcon, &m_errorLabel);
    m_chartView->setVisible(hasImage);
    if (m_unavailableView) {
        m_unavailableView->setVisible(!hasImage && error.has_value());
        m_errorLabel->setText(error.value_or(QString()));
    }
    m_loadingView->setVisible(!hasImage && !error.has_value());
    describe(hasImage, error);
    // A new chart in a view that is already visible changes no visibility, so the repaint must be
    // asked for.
    m_chartView->update();
    relayout();
}

// Expects `hasImage` to be true only while the model exists, as it reads the fetch time without
// checking the pointer. The order of the cases matches the choice of view in showModelState().
void ChartCanvas::describe(bool hasImage, const std::optional<QString>& error)
{
    using namespace NightcastKit::Accessibility;
    setAccessibleName(chartName(m_siteName));
    if (hasImage && m_model->fetchedAt())
        setAccessibleDescription(chartUpdated(m_siteName, *m_model->fetchedAt()));
    else if (hasImage)
        setAccessibleDescription(chartName(m_siteName));
    else if (error)
        setAccessibleDescription(chartUnavailable(*error));
    else
        setAccessibleDescription(chartLoading());
    // Sent only when the busy state flips, so a renewed text alone doesn't announce it.
    if (m_describedLoading != isLoading()) {
        m_describedLoading = isLoading();
        QAccessible::State changed;
        // The event carries which flags changed, not their new values, so busy is set for both
        // directions; the new value is read from ChartCanvasAccessible::state().
        changed.busy = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void ChartCanvas::relayout()
{
    if (!m_model)
        return;
    // Without a usable chart size there is no scale to compute, so the views keep their frames.
    const QSizeF chart = m_model->layoutSize();
    if (!(chart.width() > 0) || !(chart.height() > 0))
        return;
    // Chart and key are laid out at the chart's own pixel size and scaled together to the width.
    const qreal scale = width() / chart.width();
    const int chartHeight = qRound(chart.height() * scale);
    const int keyHeight = m_showsKey ? qRound(NightcastKit::LegendLayout::height * scale) : 0;
    // Spare height is split evenly: a 1242 by 292 chart without key in a canvas of 621 by 200
    // becomes 146 high and starts at 27. If the canvas is too short, `top` turns negative and both
    // ends are cut alike.
    const int top = (height() - chartHeight - keyHeight) / 2;

    const QRect chartFrame(0, top, width(), chartHeight);
    // All three share one frame, so switching between them moves nothing. The failure view is null
    // until it is first needed.
    for (QWidget* view : {m_chartView, m_unavailableView, m_loadingView}) {
        if (view)
            view->setGeometry(chartFrame);
    }
    // In a short window the placeholder gives up its icon before its texts are cut.
    if (m_unavailableView) {
        // A hidden widget takes no room in a layout. The icon must be shown before measuring, or
        // the height would come out without it and a hidden icon would return at the next pass.
        m_unavailableIcon->show();
        const int needed = m_unavailableView->layout()->totalHeightForWidth(chartFrame.width());
        m_unavailableIcon->setVisible(needed <= chartFrame.height());
    }
    // The key receives the unscaled chart width but a frame that is already scaled.
    m_keyView->setKeyWidth(chart.width());
    m_keyView->setGeometry(0, top + chartHeight, width(), keyHeight);
    m_keyView->setVisible(m_showsKey);
}

} // namespace NightcastMonitor
