// The base form of the DACTE layouts and its class operations.

#include "fiscal/prints/DACTeRL.h"

#include "fiscal/prints/DFeReportFortes.h"
#include "fiscal/prints/RvdCTeDACTeRL.h"
#include "platform/print/Printers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace dfe {

TfrmDACTeRL::TfrmDACTeRL()
{
    RLCTe.Name = QStringLiteral("RLCTe");
    RLCTe.PaperSize = A4;
    RLCTe.LeftMargin = RLCTe.RightMargin = RLCTe.TopMargin = RLCTe.BottomMargin = 7;
    RLCTe.Font.Name = QStringLiteral("Arial");
    BuildDocumentsTable();
}

TfrmDACTeRL::~TfrmDACTeRL() = default;

const QStringList& TfrmDACTeRL::DocumentColumns()
{
    static const QStringList colunas{QStringLiteral("TIPO_1"),      QStringLiteral("CNPJCPF_1"),
                                     QStringLiteral("DOCUMENTO_1"), QStringLiteral("TIPO_2"),
                                     QStringLiteral("CNPJCPF_2"),   QStringLiteral("DOCUMENTO_2")};
    return colunas;
}

void TfrmDACTeRL::BuildDocumentsTable()
{
    if (!FDocumentPairs)
        FDocumentPairs = std::make_unique<TQRMemoryRows>(DocumentColumns(), std::vector<QVariantList>());
    else FDocumentPairs->Rows().clear();
    RLCTe.SetRowSource(FDocumentPairs.get());
}

void TfrmDACTeRL::Receber(CteMdfe::TCTe* cte, TRvdCTeDACTeRL* dacte)
{
    FCTe = cte;
    FDACTe = dacte;
    Preparar();
}

void TfrmDACTeRL::ApplyMargins(TQuickRep& report, const TRvdDFeReport& d)
{
    report.TopMargin = d.MargemSuperior;
    report.BottomMargin = d.MargemInferior;
    report.LeftMargin = d.MargemEsquerda;
    report.RightMargin = d.MargemDireita;
    TPrinter& p = Printer();
    if (!d.Impressora.trimmed().isEmpty()) p.SetPrinterByName(d.Impressora.trimmed());
    p.Copies = d.NumCopias();
    p.Title = report.ReportTitle;
}

void TfrmDACTeRL::PrepararPDF(TDACTePDFFilter& filtro, const QString& arquivo)
{
    if (arquivo.trimmed().isEmpty()) throw rtl::Exception(QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));
    const QString nome = win::MapPath(arquivo.trimmed());
    const QString pasta = QFileInfo(nome).path();
    if (!QDir().mkpath(pasta))
        throw rtl::Exception(QStringLiteral("Erro ao gerar PDF. Diretório: ") + pasta +
                             QStringLiteral(" não pode ser criado"));
    filtro.FileName = nome;
}

void TfrmDACTeRL::PrintDocuments(const TLayout& layout, TRvdCTeDACTeRL& dacte, const std::vector<CteMdfe::TCTe*>& lista)
{
    std::vector<std::unique_ptr<TfrmDACTeRL>> forms;
    for (CteMdfe::TCTe* cte : lista) {
        forms.push_back(layout());
        forms.back()->Receber(cte, &dacte);
        forms.back()->RestartPageNumbers = true;
    }
    if (forms.empty()) throw rtl::Exception(QStringLiteral("Nenhum relatorio foi inicializado."));
    // The first report leads the chain; each further one is appended at its end.
    TQRCompositeReport chain;
    for (auto& f : forms) chain.Reports.push_back(&f->RLCTe);
    TQuickRep& master = forms.front()->RLCTe;
    ApplyMargins(master, dacte);
    chain.ReportTitle = master.ReportTitle;
    const bool ok = dacte.MostraPreview ? chain.Preview() : chain.Print();
    if (!ok) throw rtl::Exception(chain.ErrorText());
}

void TfrmDACTeRL::SavePdf(const TLayout& layout, TRvdCTeDACTeRL& dacte, CteMdfe::TCTe& cte, const QString& arquivo)
{
    std::unique_ptr<TfrmDACTeRL> form = layout();
    form->Receber(&cte, &dacte);
    ApplyMargins(form->RLCTe, dacte);
    PrepararPDF(form->RLPDFFilter1, arquivo);
    const QString numero = rtl::FormatFloat(QStringLiteral("000,000,000"), cte.ide.nCT);
    form->RLPDFFilter1.Title = QStringLiteral("DACTE - Conhecimento nº ") + numero;
    form->RLPDFFilter1.Keywords = QStringLiteral("Número:") + numero + QStringLiteral("; Data de emissão: ") +
                                  cte.ide.dhEmi.toString(QStringLiteral("dd/MM/yyyy")) +
                                  QStringLiteral("; Destinatário: ") + cte.dest.xNome + QStringLiteral("; CNPJ: ") +
                                  cte.dest.CNPJCPF;
    TQuickRep& r = form->RLCTe;
    if (!r.Prepare()) throw rtl::Exception(r.ErrorText());
    QString erro;
    if (!r.Pages().ExportToPDF(form->RLPDFFilter1.FileName, &erro, form->RLPDFFilter1.Title, dacte.Sistema))
        throw rtl::Exception(QStringLiteral("Erro ao gerar PDF. ") + erro);
}

QString TfrmDACTeRL::StubSummaryText() const
{
    if (!FCTe || !FDACTe) return QString();
    const CteMdfe::TCTe& c = *FCTe;
    QString tomador = c.ide.toma4.xNome;
    if (tomador.isEmpty()) {
        switch (c.ide.toma) {
        case CteMdfe::TToma::Remetente: tomador = c.rem.xNome; break;
        case CteMdfe::TToma::Expedidor: tomador = c.exped.xNome; break;
        case CteMdfe::TToma::Recebedor: tomador = c.receb.xNome; break;
        case CteMdfe::TToma::Destinatario: tomador = c.dest.xNome; break;
        case CteMdfe::TToma::Outros: break;
        }
    }
    return QStringLiteral("EMIT: ") + c.emit_.xNome + QStringLiteral(" - ") + QStringLiteral("EMISSÃO: ") +
           c.ide.dhEmi.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  -  TOMADOR: ") + tomador +
           QStringLiteral(" - VALOR A RECEBER: R$ ") + FDACTe->FormatarValorUnitario(c.vRec);
}

TQRPrintable* TfrmDACTeRL::Element(const QString& name) const
{
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

TQRLabel* TfrmDACTeRL::Label(const QString& name) const { return dynamic_cast<TQRLabel*>(Element(name)); }
TQRMemo* TfrmDACTeRL::MemoOf(const QString& name) const { return dynamic_cast<TQRMemo*>(Element(name)); }

TQRBand* TfrmDACTeRL::AddBand(const QString& name, double height)
{
    TQRBand* b = RLCTe.AddBand(rbDetail, name);
    b->Height = height;
    return b;
}

TQRLabel* TfrmDACTeRL::Lbl(TQRBand* band, const QString& name, const QString& caption, double l, double t, double w,
                           double h, double size, bool bold, TQRAlignment align)
{
    TQRLabel* label = TDFeReportFortes::AddLabel(band, name, caption, l, t, w, h, size, bold, align);
    byName_[name] = label;
    return label;
}

TQRMemo* TfrmDACTeRL::Memo(TQRBand* band, const QString& name, double l, double t, double w, double h, double size)
{
    TQRMemo* memo = TDFeReportFortes::AddMemo(band, name, l, t, w, h, size);
    byName_[name] = memo;
    return memo;
}

TQRShape* TfrmDACTeRL::Box(TQRBand* band, const QString& name, double l, double t, double w, double h,
                           TQRShapeType shape)
{
    auto* s = band->Add<TQRShape>(name);
    s->Shape = shape;
    s->SetBounds(l, t, w, h);
    byName_[name] = s;
    return s;
}

void TfrmDACTeRL::Set(const QString& name, const QString& text)
{
    if (auto* l = Label(name)) l->Caption = text;
}

void TfrmDACTeRL::SetLines(const QString& name, const QStringList& lines)
{
    if (auto* m = MemoOf(name)) m->Lines = lines;
}

void TfrmDACTeRL::Blank(TQRBand* band, bool blank)
{
    for (const auto& c : band->Controls()) c->Enabled = !blank;
}

} // namespace dfe
