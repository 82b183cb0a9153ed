#pragma once
// The banded report engine: a layout described in C++ (bands of components over a dataset),
// laid out into the page model (pagemodel.h) and from there previewed, printed or written as PDF.
//
// A report has a paper (A4 portrait by default, margins 6.35 mm), a main dataset and bands:
//   page header   top of every page (its beforePrint runs once per page)
//   title         first page, below the page header
//   column header every page, below the page header (and the title)
//   group header  when the group's break field changes, from the first record of the group
//   detail        once per record of the main dataset
//   group footer  after the last record of the group (the cursor still on that record)
//   summary       after the last record
//   page footer   bottom of every page
// Groups nest in the order they are added (the first is the outermost). With no dataset, or a
// closed or empty one, no detail, group header or group footer prints; everything else does.
//
// Laying out moves the main dataset's cursor from the first record to the last, so that
// beforePrint hooks and data fields read the record being printed (and master-detail queries
// follow); the cursor goes back to its record afterwards. Hooks run in this order for each
// band: the band's beforePrint, then its layout; a hook may set texts, visibility, positions
// and sizes of components, the visibility of the band, or reopen queries.
//
// Geometry is in millimetres, relative to the band (or the region) the component sits in; a
// band spans the printable width. Stretching components (memos with stretch on, sub-reports,
// regions holding them) grow downwards with their content; a component whose top lies at or
// below the bottom of a grown one moves down by the growth, and the band grows with them.
// A band that does not fit the rest of the page goes to the next page whole; a band that grew
// is split between pages at its lines when it does not fit (a memo line, a sub-report band,
// a component are never cut).
//
// Example:
//   print::Report r("ppRelatorio");
//   r.setDataPipeline(&Q_Relatorio);
//   r.pageHeader().setHeight(20);
//   r.pageHeader().addLabel("ppTitulo", {0, 2, 197, 8}, "Ordem de Compra").setFont({14, true});
//   auto& g = r.addGroup("CODIGO_FORNECEDOR");
//   g.header().setHeight(6);
//   g.header().addDBText("ppFornecedor", {0, 0, 120, 5}, "NOME");
//   r.detail().setHeight(5);
//   r.detail().addDBText("ppValor", {150, 0, 40, 5}, "VALOR")
//       .setDisplayFormat("#,0.00").setAlignment(print::HAlign::Right);
//   g.footer().setHeight(6);
//   g.footer().addDBCalc("ppTotal", {150, 0, 40, 5}, "VALOR").setDisplayFormat("#,0.00");
//   r.pageFooter().setHeight(6);
//   r.pageFooter().addSystemVariable("ppPagina", {170, 0, 27, 5},
//                                    print::SystemVariable::PageNumber);
//   print::Document doc = r.render();     // the page model
//   r.writePdf("/tmp/ordem.pdf");         // or pdfBytes() for a BLOB or an attachment
#include <QByteArray>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"
#include "platform/print/pagemodel.h"
#include "platform/print/printerror.h"

namespace zempo::db {
class Query;
class DataSource;
}  // namespace zempo::db

namespace zempo::print {

class Band;
class Group;
class Report;
struct Flow;      // layout state (report.cpp)
struct Fragment;  // laid-out output of a component (report.cpp)

enum class BandKind {
    PageHeader,
    Title,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    PageFooter
};

// A dataset reached directly or through a data source (another form's list, for instance).
class DataPipeline {
public:
    DataPipeline() = default;
    DataPipeline(db::Query* q) : m_query(q) {}
    DataPipeline(db::DataSource* s) : m_source(s) {}
    db::Query* query() const;  // the data source's dataset when set through one
    bool isSet() const { return m_query || m_source; }

private:
    db::Query* m_query = nullptr;
    db::DataSource* m_source = nullptr;
};

class Component {
public:
    enum class Kind {
        Label,
        DBText,
        Memo,
        DBMemo,
        Image,
        DBImage,
        SystemVariable,
        Line,
        Shape,
        CheckBox,
        DBCalc,
        SubReport,
        Region
    };
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Kind kind() const { return m_kind; }
    const std::string& name() const { return m_name; }
    Band& band() const { return *m_band; }

    double left() const { return m_rect.left(); }
    double top() const { return m_rect.top(); }
    double width() const { return m_rect.width(); }
    double height() const { return m_rect.height(); }
    QRectF rect() const { return m_rect; }
    void setLeft(double v) { m_rect.moveLeft(v); }
    void setTop(double v) { m_rect.moveTop(v); }
    void setWidth(double v) { m_rect.setWidth(v); }
    void setHeight(double v) { m_rect.setHeight(v); }
    void setRect(const QRectF& r) { m_rect = r; }

    bool visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    // Free for the caller (the original's Tag: "the logo of this picture is loaded").
    int tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }

protected:
    Component(Kind kind, Band& band, std::string name, const QRectF& rect);
    // Lays the component out at its own top-left corner.
    virtual void layout(Flow& flow, Fragment& out) = 0;

private:
    friend struct Flow;
    friend class Band;
    friend class Region;
    Kind m_kind;
    Band* m_band;
    std::string m_name;
    QRectF m_rect;
    bool m_visible = true;
    int m_tag = 0;
};

// Shared by components that print text.
class TextComponent : public Component {
public:
    const Font& font() const { return m_font; }
    HAlign alignment() const { return m_align; }

protected:
    using Component::Component;
    Font m_font;
    HAlign m_align = HAlign::Left;
};

#define ZEMPO_PRINT_TEXT_SETTERS(T) \
    T& setFont(const Font& f) {     \
        m_font = f;                 \
        return *this;               \
    }                               \
    T& setAlignment(HAlign a) {     \
        m_align = a;                \
        return *this;               \
    }

// A fixed text on one line.
class Label : public TextComponent {
public:
    Label(Band& band, std::string name, const QRectF& rect, std::string text);
    const std::string& text() const { return m_text; }
    Label& setText(std::string t) {
        m_text = std::move(t);
        return *this;
    }
    ZEMPO_PRINT_TEXT_SETTERS(Label)

protected:
    void layout(Flow& flow, Fragment& out) override;

private:
    std::string m_text;
};

// A field of the current record on one line; a text wider than the component is cut to its
// width (numbers and dates print whole). The display format applies the number or date picture
// of db::formatFloat / db::formatDateTime by the field's type; without one the field's own
// display text prints. A null value prints nothing.
class DBText : public TextComponent {
public:
    DBText(Band& band, std::string name, const QRectF& rect, std::string field);
    const std::string& dataField() const { return m_field; }
    DBText& setDataField(std::string field) {
        m_field = std::move(field);
        return *this;
    }
    // The dataset read; the report's (or the sub-report's) main dataset when not set.
    DBText& setDataPipeline(DataPipeline p) {
        m_pipeline = p;
        return *this;
    }
    const std::string& displayFormat() const { return m_format; }
    DBText& setDisplayFormat(std::string f) {
        m_format = std::move(f);
        return *this;
    }
    // The text that prints for the current record.
    std::string currentText() const;
    ZEMPO_PRINT_TEXT_SETTERS(DBText)

protected:
    void layout(Flow& flow, Fragment& out) override;

private:
    std::string m_field;
    DataPipeline m_pipeline;
    std::string m_format;
};

// Lines of text, word-wrapped to the width. With stretch on (the default) it grows to show
// every line; with stretch off the lines that do not fit its height are left out.
class Memo : public TextComponent {
public:
    Memo(Band& band, std::string name, const QRectF& rect, std::string text);
    const std::string& text() const { return m_text; }
    Memo& setText(std::string t) {
        m_text = std::move(t);
        return *this;
    }
    // The original's Lines: Clear / Add.
    Memo& clear() {
        m_text.clear();
        m_lines = 0;
        return *this;
    }
    Memo& addLine(std::string_view line);
    bool stretch() const { return m_stretch; }
    Memo& setStretch(bool s) {
        m_stretch = s;
        return *this;
    }
    ZEMPO_PRINT_TEXT_SETTERS(Memo)

protected:
    Memo(Kind kind, Band& band, std::string name, const QRectF& rect);
    void layout(Flow& flow, Fragment& out) override;
    void layoutText(const std::string& text, Fragment& out);

private:
    std::string m_text;
    int m_lines = 0;
    bool m_stretch = true;
};

// A memo showing a text field of the current record.
class DBMemo : public Memo {
public:
    DBMemo(Band& band, std::string name, const QRectF& rect, std::string field);
    const std::string& dataField() const { return m_field; }
    DBMemo& setDataPipeline(DataPipeline p) {
        m_pipeline = p;
        return *this;
    }
    DBMemo& setStretch(bool s) {
        Memo::setStretch(s);
        return *this;
    }
    ZEMPO_PRINT_TEXT_SETTERS(DBMemo)

protected:
    void layout(Flow& flow, Fragment& out) override;

private:
    std::string m_field;
    DataPipeline m_pipeline;
};

// A picture. Stretch (the default) fills the box; otherwise the picture keeps its proportions,
// as large as fits, centred in the box. An empty picture prints nothing.
class Image : public Component {
public:
    Image(Band& band, std::string name, const QRectF& rect);
    const QImage& image() const { return m_image; }
    bool hasImage() const { return !m_image.isNull(); }
    Image& setImage(const QImage& img) {
        m_image = img;
        return *this;
    }
    // Decodes BMP, JPEG, PNG or GIF bytes; returns false (and clears the picture) when the
    // bytes are no picture.
    bool loadFromData(const db::Blob& bytes);
    void clear() { m_image = QImage(); }
    bool stretch() const { return m_stretch; }
    Image& setStretch(bool s) {
        m_stretch = s;
        return *this;
    }

protected:
    Image(Kind kind, Band& band, std::string name, const QRectF& rect);
    void layout(Flow& flow, Fragment& out) override;
    void layoutImage(const QImage& img, Fragment& out) const;

private:
    QImage m_image;
    bool m_stretch = true;
};

// A picture held in a blob field of the current record.
class DBImage : public Image {
public:
    DBImage(Band& band, std::string name, const QRectF& rect, std::string field);
    DBImage& setDataPipeline(DataPipeline p) {
        m_pipeline = p;
        return *this;
    }

protected:
    void layout(Flow& flow, Fragment& out) override;

private:
    std::string m_field;
    DataPipeline m_pipeline;
};

// Values of the print run. Page numbers print through formatFloat when a display format is
// set, else plainly; dates and times through formatDateTime with the display format, else
// the short date, "hh:nn:ss", or both.
class SystemVariable : public TextComponent {
public:
    enum Type {
        PageNumber,
        PageCount,
        PageNofM /* "Página n de m" */,
        PrintDate,
        PrintTime,
        PrintDateTime
    };
    SystemVariable(Band& band, std::string name, const QRectF& rect, Type type);
    Type type() const { return m_type; }
    const std::string& displayFormat() const { return m_format; }
    SystemVariable& setDisplayFormat(std::string f) {
        m_format = std::move(f);
        return *this;
    }
    ZEMPO_PRINT_TEXT_SETTERS(SystemVariable)

protected:
    void layout(Flow& flow, Fragment& out) override;

private:
    Type m_type;
    std::string m_format;
};

// A rule: a horizontal line along the top of its box, or a vertical one along its left side.
class Line : public Component {
public:
    enum Orientation { Horizontal, Vertical };
    Line(Band& band, std::string name, const QRectF& rect, Orientation o);
    Line& setPenWidth(double mm) {
        m_pen = mm;
        return *this;
    }

protected:
    void layout(Flow& flow, Fragment& out) override;

private:
    Orientation m_orientation;
    double m_pen = 0.2;
};

// A rectangle (frame and/or fill).
class Shape : public Component {
public:
    Shape(Band& band, std::string name, const QRectF& rect);
    Shape& setPenWidth(double mm) {
        m_pen = mm;
        return *this;
    }
    Shape& setFill(unsigned rgb) {
        m_filled = true;
        m_fill = rgb;
        return *this;
    }

protected:
    void layout(Flow& flow, Fragment& out) override;

private:
    double m_pen = 0.2;
    bool m_filled = false;
    unsigned m_fill = 0xFFFFFF;
};

// A box, square with the component's height, with an "X" when checked, and the caption to its
// right. Checked is set by code, or read from a field (checked when its text equals the
// checked value).
class CheckBox : public TextComponent {
public:
    CheckBox(Band& band, std::string name, const QRectF& rect, std::string caption);
    bool checked() const { return m_checked; }
    CheckBox& setChecked(bool c) {
        m_checked = c;
        return *this;
    }
    CheckBox& setCaption(std::string c) {
        m_caption = std::move(c);
        return *this;
    }
    const std::string& caption() const { return m_caption; }
    CheckBox& setDataField(DataPipeline p, std::string field, std::string checkedValue = "1");
    ZEMPO_PRINT_TEXT_SETTERS(CheckBox)

protected:
    void layout(Flow& flow, Fragment& out) override;

private:
    std::string m_caption;
    bool m_checked = false;
    DataPipeline m_pipeline;
    std::string m_field;
    std::string m_checkedValue;
};

// A running sum or count of a field over the records of its report's detail: since the start
// of the reset group (by default the group whose header or footer holds it) or of the report.
// Nulls are not summed and not counted.
class DBCalc : public TextComponent {
public:
    enum Type { Sum, Count };
    DBCalc(Band& band, std::string name, const QRectF& rect, std::string field, Type type);
    DBCalc& setDisplayFormat(std::string f) {
        m_format = std::move(f);
        return *this;
    }
    DBCalc& setDataPipeline(DataPipeline p) {
        m_pipeline = p;
        return *this;
    }
    // nullptr: since the start of the report.
    DBCalc& setResetGroup(Group* g) {
        m_resetGroup = g;
        m_resetSet = true;
        return *this;
    }
    Group* resetGroup() const;
    double value() const { return m_type == Count ? m_count : m_sum; }
    ZEMPO_PRINT_TEXT_SETTERS(DBCalc)

protected:
    void layout(Flow& flow, Fragment& out) override;

private:
    friend struct Flow;
    void reset() {
        m_sum = 0;
        m_count = 0;
    }
    void accumulate();
    std::string m_field;
    Type m_type;
    std::string m_format;
    DataPipeline m_pipeline;
    Group* m_resetGroup = nullptr;
    bool m_resetSet = false;
    double m_sum = 0;
    double m_count = 0;
};

// Holds components and makes them with add*; bands and regions are containers.
class ComponentContainer {
public:
    virtual ~ComponentContainer();
    Label& addLabel(std::string name, const QRectF& rect, std::string text = {});
    DBText& addDBText(std::string name, const QRectF& rect, std::string field);
    Memo& addMemo(std::string name, const QRectF& rect, std::string text = {});
    DBMemo& addDBMemo(std::string name, const QRectF& rect, std::string field);
    Image& addImage(std::string name, const QRectF& rect);
    DBImage& addDBImage(std::string name, const QRectF& rect, std::string field);
    SystemVariable& addSystemVariable(std::string name, const QRectF& rect,
                                      SystemVariable::Type type);
    Line& addLine(std::string name, const QRectF& rect, Line::Orientation o = Line::Horizontal);
    Shape& addShape(std::string name, const QRectF& rect);
    CheckBox& addCheckBox(std::string name, const QRectF& rect, std::string caption = {});
    DBCalc& addDBCalc(std::string name, const QRectF& rect, std::string field,
                      DBCalc::Type type = DBCalc::Sum);
    class SubReport& addSubReport(std::string name, const QRectF& rect);
    class Region& addRegion(std::string name, const QRectF& rect);

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    // Removes a component (the listing drops columns that do not fit).
    void removeComponent(Component& c);

protected:
    virtual Band& ownerBand() = 0;
    std::vector<std::unique_ptr<Component>> m_components;

private:
    template <class T, class... A>
    T& make(A&&... args);
};

// A group of components that move and hide together; its components are placed relative to
// the region. It grows when a component inside grows.
class Region : public Component, public ComponentContainer {
public:
    Region(Band& band, std::string name, const QRectF& rect);

protected:
    void layout(Flow& flow, Fragment& out) override;
    Band& ownerBand() override { return band(); }
};

class Band : public ComponentContainer {
public:
    Band(Report& report, BandKind kind, Group* group = nullptr);
    Report& report() const { return *m_report; }
    BandKind kind() const { return m_kind; }
    Group* group() const { return m_group; }  // of a group header or footer
    double height() const { return m_height; }
    Band& setHeight(double mm) {
        m_height = mm;
        return *this;
    }
    bool visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    // Runs each time before the band prints.
    std::function<void(Band&)> beforePrint;

protected:
    Band& ownerBand() override { return *this; }

private:
    friend struct Flow;
    Report* m_report;
    BandKind m_kind;
    Group* m_group;
    double m_height = 0;
    bool m_visible = true;
};

class Group {
public:
    Group(Report& report, std::string breakField);
    const std::string& breakField() const { return m_field; }
    Band& header() { return m_header; }
    Band& footer() { return m_footer; }
    // Each group but the first starts on a new page.
    bool newPage() const { return m_newPage; }
    Group& setNewPage(bool v) {
        m_newPage = v;
        return *this;
    }

private:
    std::string m_field;
    Band m_header;
    Band m_footer;
    bool m_newPage = false;
};

// A report inside a band: its own dataset (reopened by a hook of the band, or following the
// main record through a master-detail link), title, column header, groups, detail and summary
// print in the band at the sub-report's place, as wide as the sub-report; its page header and
// footer are not used. Its beforePrint runs each time it prints.
class SubReport : public Component {
public:
    SubReport(Band& band, std::string name, const QRectF& rect);
    ~SubReport() override;
    Report& report() { return *m_report; }

protected:
    void layout(Flow& flow, Fragment& out) override;

private:
    std::unique_ptr<Report> m_report;
};

class Report {
public:
    explicit Report(std::string name = {});
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const std::string& name() const { return m_name; }
    // The document's title (preview caption, PDF title); the report's name when empty.
    const std::string& documentTitle() const { return m_title.empty() ? m_name : m_title; }
    void setDocumentTitle(std::string t) { m_title = std::move(t); }

    // ---- paper: sizes in millimetres, given in portrait
    Orientation orientation() const { return m_orientation; }
    void setOrientation(Orientation o) { m_orientation = o; }
    QSizeF paperSize() const { return m_paper; }
    void setPaperSize(const QSizeF& portraitMm) { m_paper = portraitMm; }
    QMarginsF margins() const { return m_margins; }
    void setMargins(const QMarginsF& mm) { m_margins = mm; }
    QSizeF pageSize() const;  // as oriented
    double printableWidth() const;
    double printableHeight() const;

    // ---- data
    void setDataPipeline(DataPipeline p) { m_pipeline = p; }
    db::Query* dataSet() const { return m_pipeline.query(); }

    // ---- bands (made on first use; a band never asked for does not exist)
    Band& pageHeader();
    Band& title();
    Band& columnHeader();
    Band& detail();
    Band& summary();
    Band& pageFooter();
    Group& addGroup(std::string breakField);
    int groupCount() const { return static_cast<int>(m_groups.size()); }
    Group& group(int i) { return *m_groups.at(static_cast<size_t>(i)); }

    // Finds a component by name in any band, region or sub-report; throws PrintError when
    // there is none or it is of another kind.
    Component& component(std::string_view name);
    template <class T>
    T& component(std::string_view name) {
        T* c = dynamic_cast<T*>(&component(name));
        if (!c) throw PrintError("Componente " + std::string(name) + " de outro tipo");
        return *c;
    }
    Component* findComponent(std::string_view name);

    // Runs once before the first page is laid out.
    std::function<void(Report&)> beforePrint;

    // The moment print-date variables show (a day number); the clock when laying out starts
    // if not set.
    void setPrintDateTime(std::optional<double> days) { m_printDateTime = days; }

    // ---- output
    // Lays the whole report out.
    Document render();
    QByteArray pdfBytes();
    db::Blob pdfBlob();
    // Returns the path written.
    std::string writePdf(const std::string& path);

    // The original's device settings: print() sends the report to the device.
    enum class Device { Screen, Printer, PdfFile };
    Device deviceType() const { return m_device; }
    void setDeviceType(Device d) { m_device = d; }
    const std::string& textFileName() const { return m_fileName; }
    void setTextFileName(std::string f) { m_fileName = std::move(f); }
    bool showPrintDialog() const { return m_showPrintDialog; }
    void setShowPrintDialog(bool v) { m_showPrintDialog = v; }
    // Printer: the printer dialog when set to show it (a cancel prints nothing), else the
    // default printer. PdfFile: writes the text file name. Screen: the installed preview.
    void print();
    // The preview that print() uses for the screen device (the module's preview form).
    static void setScreenPreview(std::function<void(Report&)> preview);

private:
    friend struct Flow;
    friend class SubReport;
    Band& band(std::unique_ptr<Band>& slot, BandKind kind);
    void forEachComponent(const std::function<void(Component&)>& fn);

    std::string m_name;
    std::string m_title;
    Orientation m_orientation = Orientation::Portrait;
    QSizeF m_paper{kA4Width, kA4Height};
    QMarginsF m_margins{6.35, 6.35, 6.35, 6.35};
    DataPipeline m_pipeline;
    std::unique_ptr<Band> m_pageHeader, m_title_, m_columnHeader, m_detail, m_summary, m_pageFooter;
    std::vector<std::unique_ptr<Group>> m_groups;
    std::optional<double> m_printDateTime;
    Device m_device = Device::Screen;
    std::string m_fileName;
    bool m_showPrintDialog = true;
};

#undef ZEMPO_PRINT_TEXT_SETTERS

}  // namespace zempo::print
