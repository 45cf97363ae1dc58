#pragma once
// The building blocks the event prints of the NF-e, CT-e and MDF-e share: labels, growing memos
// and framed fields on their bands, every control registered by its name (and its role tag), and
// the texts their boxes render alike.

#include "fiscal/prints/DFeReportFortes.h"
#include "platform/report/QuickRpt.h"

#include <QDateTime>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace dfe {

class TDFeEventoBands {
public:
    TQRPrintable* Element(const QString& name) const;
    TQRLabel* Label(const QString& name) const { return dynamic_cast<TQRLabel*>(Element(name)); }
    TQRMemo* Memo(const QString& name) const { return dynamic_cast<TQRMemo*>(Element(name)); }
    // The role tag a text was made with (0 without one).
    int Tag(const TQRPrintable* element) const;

    // Field captions, box titles, header lines, values.
    enum TTag { tagLegenda = 10, tagTitulo = 30, tagCabecalho = 40, tagValor = 70 };

protected:
    explicit TDFeEventoBands(const QString& familia) : familia_(familia) {}

    TQRLabel* Lbl(TQRBand* band, const QString& name, const QString& caption, double l, double t, double w, double h,
                  double size, int tag = 0, bool bold = false, TQRAlignment align = taLeftJustify);
    TQRMemo* AddMemo(TQRBand* band, const QString& name, double l, double t, double w, double h, double size);
    // A framed field: its caption above and its value (named name) below.
    void Field(TQRBand* band, const QString& name, const QString& caption, double l, double t, double w);
    // A label's caption, or a memo's lines split at each line break.
    void SetText(const QString& name, const QString& text);

    // The CT-e and MDF-e prints' party box (prefix p: "Emit", "Toma") and event box, and their
    // values from a party and an event item of those documents.
    void PartyBox(TQRBand* band, const QString& p, const QString& titulo, const QString& cnpj);
    void EventBox(TQRBand* band);
    // Their document box: its title and the model, series, number (named numero) and issue
    // fields; and those values.
    void DocumentBox(TQRBand* band, const QString& titulo, const QString& numero);
    void SetDocument(const QString& numero, int modelo, int serie, const QString& numeroTexto,
                     const QDateTime& emissao);
    template <class Parte> void FillParty(const QString& p, const Parte& parte)
    {
        SetParty(p, {parte.xNome, parte.CNPJCPF, parte.ender.xLgr + QStringLiteral(", ") + parte.ender.nro,
                     parte.ender.xBairro, parte.ender.CEP == 0 ? QString() : QString::number(parte.ender.CEP),
                     parte.ender.xMun + QStringLiteral(" - ") + parte.ender.UF, parte.fone, parte.IE});
    }
    template <class Item> void FillEventBox(const Item& item, const QString& titulo)
    {
        const auto& e = item.infEvento;
        const auto& r = item.retEvento;
        SetEvent({titulo, QString::number(e.OrgaoCode()), e.tpAmb == decltype(e.tpAmb)::Producao, e.dhEvento,
                  e.EventTypeText(), e.EventDescription(), e.nSeqEvento, r.cStat, r.xMotivo, r.nProt, r.dhRegEvento});
    }

    // The title band's frame and three centred lines, and their texts.
    void TitleBox(TQRBand* band);
    void SetTitle(const QStringList& linhas);
    // The large homologation notice, as a child band printed right after the given one.
    TQRBand* HomologationNotice(TQRBand* band);

    // The voiding prints' box (framed, its fields and the justification memo) and their footer
    // (a rule, the print moment on the left, the system line on the right), and those values.
    struct TVoiding {
        QString Orgao, Ambiente, Ano, Modelo, Serie, Numeracao, Status, Protocolo, Justificativa, Sistema;
    };
    void VoidingBox(TQRBand* band);
    void VoidingFooter(TQRBand* band);
    void SetVoiding(const TVoiding& v);

    // Registers a control made on a band by hand.
    void Register(TQRPrintable* element) { byName_[element->Name] = element; }

    static constexpr double kFieldHeight = 26;
    static constexpr double kLargura = 740; // the bands' width

private:
    struct TParty {
        QString Nome, CnpjCpf, Endereco, Bairro, Cep, Municipio, Fone, Ie;
    };
    struct TEvent {
        QString Titulo, Orgao;
        bool Producao;
        QDateTime Momento;
        QString Codigo, Descricao;
        int Sequencia, cStat;
        QString xMotivo, nProt;
        QDateTime Registro;
    };
    void SetParty(const QString& p, const TParty& v);
    void SetEvent(const TEvent& v);

    QString familia_;
    std::map<QString, TQRPrintable*> byName_;
    std::map<const TQRPrintable*, int> tags_;
};

namespace dfeevento {

// An A4 portrait report in pixels, Arial by default.
void PageSetup(TQuickRep& report);
// The report to the printer, or to the modal preview when the component asks for it; raises
// rtl::Exception when either fails.
void PrintOrPreview(TQuickRep& report, const TRvdDFeReport& componente);
// The report prepared and written through the PDF filter; raises rtl::Exception when it fails.
void WritePdf(TQuickRep& report, const TDFePdfFilter& filtro);

// How a component's margins reach an event form's report (the CT-e's also take the printer).
using TMargens = void (*)(TQuickRep& report, const TRvdDFeReport& componente);
// The PDF's title and keywords, when the document gives them.
struct TPdfInfo {
    QString Title, Keywords;
};
// An event form's report printed or previewed: the component's print settings, then its margins
// (the page's printable area is taken as the report starts, before its handlers run).
void Imprime(TQuickRep& report, TDFeReportSettings& settings, const TRvdDFeReport& componente, TMargens margens);
// The same report written to fileName: the print settings, the PDF settings and the margins, the
// title and keywords when given, every rectangle thin when asked (ThinRectangles), then the file.
void SalvaPdf(TQuickRep& report, TDFeReportSettings& settings, TDFePdfFilter& filtro, const TRvdDFeReport& componente,
              const QString& fileName, TMargens margens, const std::optional<TPdfInfo>& info, bool retangulosFinos);

// Every rectangle drawing of the report with a pen width of 1, as a PDF takes them.
void ThinRectangles(TQuickRep& report);

// Digits only: fourteen as 99.999.999/9999-99, any other count as a CPF; empty stays empty.
QString CnpjCpf(const QString& value);
// "DD/MM/YYYY hh:nn:ss" whatever the system's settings; empty for no date.
QString DataHora(const QDateTime& value);

// "Evento: " and the event's sequence number, masked as the document numbers.
QString TituloSequencia(int nSeqEvento);

} // namespace dfeevento

// The base form of an event print (TForm, made by a layout): it owns the report and its PDF output
// and prints or writes one registered event (TEvento; a voiding print's is the voiding) of a print
// component (TComponente), with the document (TDocumento) it belongs to when there is one. The
// form's margins, the PDF's title and keywords and whether the PDF's rectangles are thin are its own.
template <class TForm, class TComponente, class TEvento, class TDocumento> class TDFeEventoForm {
public:
    virtual ~TDFeEventoForm() = default;
    TDFeEventoForm(const TDFeEventoForm&) = delete;
    TDFeEventoForm& operator=(const TDFeEventoForm&) = delete;

    TQuickRep Relatorio;
    TDFeReportSettings Configuracao;
    TDFePdfFilter RLPDFFilter1;
    TComponente* Componente = nullptr;
    TEvento* Evento = nullptr;
    TDocumento* Documento = nullptr;

    using TLayout = std::function<std::unique_ptr<TForm>()>;

    // One event to the printer, or to the modal preview when the component asks for it.
    static void Print(const TLayout& layout, TComponente& componente, TEvento& evento, TDocumento* documento = nullptr)
    {
        const std::unique_ptr<TForm> form = Ligado(layout, componente, evento, documento);
        dfeevento::Imprime(form->Relatorio, form->Configuracao, componente, form->FMargens);
    }
    // One event as a PDF file, with the title and keywords of the form when it gives them.
    static void SavePdf(const TLayout& layout, TComponente& componente, TEvento& evento, const QString& fileName,
                        TDocumento* documento = nullptr)
    {
        const std::unique_ptr<TForm> form = Ligado(layout, componente, evento, documento);
        dfeevento::SalvaPdf(form->Relatorio, form->Configuracao, form->RLPDFFilter1, componente, fileName,
                            form->FMargens, form->InfoPdf(), form->RetangulosFinos);
    }
    // The PDF's title and keywords; none by default.
    virtual std::optional<dfeevento::TPdfInfo> InfoPdf() const { return std::nullopt; }
    // The layout of a form TRetrato.
    template <class TRetrato> static TLayout LayoutDe()
    {
        return [] { return std::unique_ptr<TForm>(new TRetrato()); };
    }

protected:
    // nome: the report's name; margens: how the component's margins reach it.
    TDFeEventoForm(const QString& nome, dfeevento::TMargens margens) : Relatorio(nome), FMargens(margens)
    {
        dfeevento::PageSetup(Relatorio);
    }
    // The PDF draws every rectangle with a pen width of 1.
    bool RetangulosFinos = false;

    // Prints with an empty file name, else writes that PDF.
    static void PrintOuPdf(const TLayout& layout, TComponente& componente, TEvento& evento, TDocumento* documento,
                           const QString& fileName)
    {
        if (fileName.isEmpty()) Print(layout, componente, evento, documento);
        else SavePdf(layout, componente, evento, fileName, documento);
    }
    // The report's title from the event's sequence, set as the report starts.
    void TituloPelaSequencia()
    {
        Relatorio.BeforePrint = [this](bool&) {
            if (Evento) Relatorio.ReportTitle = dfeevento::TituloSequencia(Evento->infEvento.nSeqEvento);
        };
    }

private:
    static std::unique_ptr<TForm> Ligado(const TLayout& layout, TComponente& componente, TEvento& evento,
                                         TDocumento* documento)
    {
        std::unique_ptr<TForm> form = layout();
        form->Componente = &componente;
        form->Evento = &evento;
        form->Documento = documento;
        return form;
    }

    dfeevento::TMargens FMargens;
};

// A layout of an event form TForm built of the shared bands in the font family given (TSelf: the
// layout itself): its bands by name and the layout that makes it.
template <class TForm, class TSelf> class TDFeEventoRetrato : public TForm, public TDFeEventoBands {
public:
    static typename TForm::TLayout Layout() { return TForm::template LayoutDe<TSelf>(); }
    TQRBand* Band(const QString& name) const { return this->Relatorio.FindBand(name); }

protected:
    explicit TDFeEventoRetrato(const QString& familia) : TDFeEventoBands(familia) {}
};

} // namespace dfe
