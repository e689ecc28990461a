#pragma once
// The surface a tree is printed on, in twips: the system printer through
// QPainter, or a recording surface in the tests. Text is placed by the
// top-left corner of its line.

#include "ui/PagePrinter.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
class QPrinter;

class TreePrintOutput {
public:
    virtual ~TreePrintOutput() = default;
    // Page breaks and the end of the document happen only on the printer.
    virtual bool IsSystemPrinter() const = 0;
    // Whether the output can take a print: false for a printer that cannot
    // be started (none installed, none reachable).
    virtual bool Ready() = 0;
    // The paper's size, and where the printable area (the origin of every
    // position) lies from its top-left corner.
    virtual QSizeF PageSize() const = 0;
    virtual QPointF PhysicalOffset() const = 0;
    virtual double TextHeight(const QFont& font, const QString& text) const = 0;
    virtual double TextWidth(const QFont& font, const QString& text) const = 0;
    virtual void DrawText(const QPointF& topLeft, const QString& text, const QFont& font, const QColor& colour) = 0;
    virtual void DrawPixmap(const QRectF& target, const QPixmap& pixmap) = 0;
    // A solid line, black.
    virtual void DrawLine(const QPointF& from, const QPointF& to) = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    // The pages the print will take, told before it starts.
    virtual void ExpectPages(int /*pages*/) {}
    // Whether the user stopped the print at a page break: nothing more is
    // drawn then.
    virtual bool Stopped() const { return false; }
};

// The printer (or a PDF file) through the page printer: Ready starts the
// job and its first page, EndDoc ends it; goOn is asked before each page.
class PrinterOutput : public TreePrintOutput {
public:
    explicit PrinterOutput(QPrinter& printer, const PagePrinter::GoOn& goOn = {});
    ~PrinterOutput() override;

    bool IsSystemPrinter() const override { return true; }
    // Starts the print job.
    bool Ready() override;
    QSizeF PageSize() const override;
    QPointF PhysicalOffset() const override;
    double TextHeight(const QFont& font, const QString& text) const override;
    double TextWidth(const QFont& font, const QString& text) const override;
    void DrawText(const QPointF& topLeft, const QString& text, const QFont& font, const QColor& colour) override;
    void DrawPixmap(const QRectF& target, const QPixmap& pixmap) override;
    void DrawLine(const QPointF& from, const QPointF& to) override;
    void NewPage() override;
    void EndDoc() override;
    void ExpectPages(int pages) override { m_pageCount = pages; }
    bool Stopped() const override { return m_pages.Stopped(); }
    // Whether the job started and then failed: not stopped by the user, and
    // not ended with every page printed.
    bool Failed() const { return m_ready && !m_printed && !m_pages.Stopped(); }

private:
    QPainter& Painter();
    QPointF ToDevice(const QPointF& twips) const;
    double PixelsToTwipsX(double px) const;

    QPrinter& m_printer;
    PagePrinter m_pages;
    int m_pageCount = 0;
    bool m_started = false;
    bool m_ready = false;
    bool m_printed = false;
};
