// The DANFSE layouts.

#include "fiscal/prints/DANFSeRLRetrato.h"

#include "fiscal/core/report/RvdDFeReport.h"
#include "fiscal/nfse/model/nfsConversao.h"
#include "fiscal/prints/DANFSeRLRetratoRules.h"
#include "fiscal/prints/RvdNFSeDANFSeRL.h"
#include "platform/vcl/ExtCtrls.h"

#include <QDateTime>
#include <QPainter>

namespace dfe {

using namespace danfse;
using nfse::TNFSe;

namespace {

// Page width that the bands' contents are laid out in. The right-hand columns use literal
// positions ending at 735 to 738 (545 + 193, 640 + 95), so they do not follow a change made here
// alone.
constexpr double kLarguraNFSe = 740;

// The marker lives in a function static, built on first use and shared by every layout in the
// process. The service texts read it while their bands print, so it has to keep its value until
// the pages are laid out.
QString& Marcador()
{
    static QString m;
    return m;
}

// Raised in the base constructor and lowered in its destructor, so it tells how many layouts are
// alive at the moment.
int g_instancias = 0;

// The header's default picture: the electronic service invoice's emblem.
QImage Emblema()
{
    QImage img(240, 224, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the background has to be filled before anything is
    // drawn on it.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 70, 140), 10));
    p.drawRoundedRect(QRectF(10, 10, 220, 204), 28, 28);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(64);
    p.setFont(f);
    p.setPen(QColor(0, 70, 140));
    p.drawText(QRectF(10, 40, 220, 90), Qt::AlignCenter, QStringLiteral("NFS-e"));
    f.setPixelSize(22);
    f.setBold(false);
    // The painter keeps its own copy of the font, so the changes to f have no effect until it is
    // set again.
    p.setFont(f);
    p.drawText(QRectF(20, 130, 200, 70), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Nota Fiscal de Serviço Eletrônica"));
    return img;
}

} // namespace

TfrlDANFSeRL::TfrlDANFSeRL()
{
    ++g_instancias;
    RLNFSe.Name = QStringLiteral("RLNFSe");
    RLNFSe.PaperSize = A4;
    RLNFSe.Font.Name = QStringLiteral("Arial");
}

TfrlDANFSeRL::~TfrlDANFSeRL() { --g_instancias; }

int TfrlDANFSeRL::Instances() { return g_instancias; }

// Stores both pointers before Preparar, which reads them through NFSe() and DANFSe(). The print
// handlers read them again later, so both objects must outlive the printing. Call it once per
// form, since each call of Preparar adds the bands again.
void TfrlDANFSeRL::Receber(TNFSe* n, TRvdNFSeDANFSeRL* d)
{
    FNFSe = n;
    FDANFSe = d;
    Preparar();
}

TQRPrintable* TfrlDANFSeRL::Element(const QString& name) const
{
    // Looks the name up with find because operator[] would add a null entry for an unknown one.
    // Labels, memos and images are registered here; bands, shapes and the page counters are not,
    // so asking for them gives null.
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}
// The cast gives null both for an unknown name and for an element of another kind, so callers must
// test the result or be sure of the name.
TQRLabel* TfrlDANFSeRL::Label(const QString& name) const { return dynamic_cast<TQRLabel*>(Element(name)); }
TQRMemo* TfrlDANFSeRL::MemoOf(const QString& name) const { return dynamic_cast<TQRMemo*>(Element(name)); }

TfrlDANFSeRLRetrato::TfrlDANFSeRLRetrato() = default;
TfrlDANFSeRLRetrato::~TfrlDANFSeRLRetrato() = default;

void TfrlDANFSeRLRetrato::SetLineBreakMarker(const QString& marker) { Marcador() = marker; }
QString TfrlDANFSeRLRetrato::LineBreakMarker() { return Marcador(); }

TQRBand* TfrlDANFSeRLRetrato::AddBand(TQRBandType type, const QString& name, double height)
{
    TQRBand* b = RLNFSe.AddBand(type, name);
    b->Height = height;
    return b;
}

TQRLabel* TfrlDANFSeRLRetrato::Lbl(TQRBand* b, const QString& name, const QString& caption, double l, double t,
                                   double w, double h, double size, bool bold, TQRAlignment align)
{
    TQRLabel* label = TDFeReportFortes::AddLabel(b, name, caption, l, t, w, h, size, bold, align);
    // Registering the label is what lets Set and Label reach it later. A second element with the
    // same name would take over the entry and leave the first one out of reach.
    byName_[name] = label;
    return label;
}

TQRMemo* TfrlDANFSeRLRetrato::Memo(TQRBand* b, const QString& name, double l, double t, double w, double h, double size)
{
    TQRMemo* memo = TDFeReportFortes::AddMemo(b, name, l, t, w, h, size);
    byName_[name] = memo;
    return memo;
}

// A name that is unknown or belongs to something other than a label is ignored without any error,
// so a misspelt name shows up only as a label that keeps its old text.
void TfrlDANFSeRLRetrato::Set(const QString& name, const QString& text)
{
    if (auto* l = Label(name)) l->Caption = text;
}

// Sets the report's handlers, then builds the bands from top to bottom. The handlers run only when
// the report does, by which time BuildServices has created the bands and the sub-detail that
// BeforeReport switches. They capture this, so the form must stay alive and in place.
void TfrlDANFSeRLRetrato::Preparar()
{
    RLNFSe.SetRowSource(nullptr);
    // One data record per NFS-e.
    RLNFSe.OnNeedData = [this](bool& more) {
        // Hands over the flag and then clears it: the first request gets true and the second
        // false, which makes one record. BeforeReport arms it again.
        more = FOneShot;
        FOneShot = false;
    };
    RLNFSe.BeforePrint = [this](bool& print) {
        print = true;
        BeforeReport();
    };
    BuildHeader();
    BuildParties();
    BuildServices();
    BuildIssqn();
    BuildOther();
}

void TfrlDANFSeRLRetrato::BeforeReport()
{
    // State of the run is reset here and not in Preparar, so that a report started again has its
    // single record back and no item left over from the run before.
    FOneShot = true;
    // No item is current yet; the sub-detail's OnNeedData sets the first valid index.
    item_ = -1;
    RLNFSe.ReportTitle = QStringLiteral("NFS-e: ") + NFSe()->Numero;
    TDFeReportFortes::ApplyMargins(RLNFSe, *DANFSe());
    const bool detalhar = DANFSe()->DetalharServico;
    // Exactly one of the two forms of the services is enabled: the single text, or the item titles
    // with the sub-detail. The DISCRIMINAÇÃO DOS SERVIÇOS heading stays in both cases.
    Band(QStringLiteral("rlbItens"))->Enabled = !detalhar;
    Band(QStringLiteral("rlbHeaderItensDetalhado"))->Enabled = detalhar;
    subItens_->Enabled = detalhar;
}

// The texts are copied into the labels now, while the form is being prepared, so a later change to
// the NFS-e does not reach this band.
void TfrlDANFSeRLRetrato::BuildHeader()
{
    const TNFSe& n = *NFSe();
    TRvdNFSeDANFSeRL& d = *DANFSe();
    TQRBand* b = AddBand(rbPageHeader, QStringLiteral("rlbCabecalho"), 124);
    b->Frame.DrawTop = b->Frame.DrawBottom = b->Frame.DrawLeft = b->Frame.DrawRight = true;
    auto* logo = b->Add<TQRImage>(QStringLiteral("rliLogo"));
    logo->SetBounds(2, 2, 120, 112);
    logo->Stretch = logo->Center = true;
    // Images are added straight to the band, not through Lbl or Memo, so they have to be
    // registered by hand for Element to find them.
    byName_[logo->Name] = logo;
    // Without a logo the image keeps its designed default, the emblem.
    if (!d.Logo.trimmed().isEmpty()) TDFeReportFortes::LoadLogo(*logo, d.Logo);
    else logo->SetPicture(Emblema());
    auto* pref = Memo(b, QStringLiteral("rlmPrefeitura"), 128, 2, 410, 52, 9);
    pref->Font.Bold = true;
    // Works on a copy, since replace changes the string in place and would otherwise alter the
    // component's own Prefeitura. "A;B" becomes one entry with a line break inside.
    pref->Lines = {QString(d.Prefeitura).replace(u';', QStringLiteral("\r\n"))};
    Lbl(b, QStringLiteral("rllTitulo"), QStringLiteral("Nota Fiscal de Serviço Eletrônica - NFS-e"), 128, 60, 410, 16,
        11, true, taCenter);
    const QString caps[] = {QStringLiteral("Número da Nota"), QStringLiteral("Data e Hora de Emissão"),
                            QStringLiteral("Número NFSe substituída:")};
    const QString vals[] = {NumeroNota(n.Numero), DataHora(n.DataEmissao), n.NfseSubstituida};
    const QString nomes[] = {QStringLiteral("rllNumNF0"), QStringLiteral("rllEmissao"),
                             QStringLiteral("rllNumNFSeSubstituida")};
    // Each turn stacks a small caption over its value in steps of 26: for i = 1 the caption is at
    // 28 and the value at 37. The three arrays are matched by index and must keep the same order.
    for (int i = 0; i < 3; ++i) {
        Lbl(b, nomes[i] + QStringLiteral("Cap"), caps[i], 545, 2 + i * 26, 193, 9, 6);
        Lbl(b, nomes[i], vals[i], 545, 11 + i * 26, 193, 12, 9, true, taCenter);
    }
    const QString bcaps[] = {QStringLiteral("Competência:"), QStringLiteral("Número do RPS:"),
                             QStringLiteral("Município de Prestação do Serviço:"),
                             QStringLiteral("Código de Verificação")};
    bool ok = false;
    // A code that is blank or not a number is looked up as 0.
    const int ibge = n.Tomador.Endereco.CodigoMunicipio.trimmed().toInt(&ok);
    const QString bvals[] = {Competencia(n.Competencia), n.IdentificacaoRps.Numero,
                             nfse::IbgeCodeToCityName(ok ? ibge : 0), n.CodigoVerificacao};
    const QString bnomes[] = {QStringLiteral("rllCompetencia"), QStringLiteral("rllNumeroRps"),
                              QStringLiteral("rllMunicipioPrestacaoServico"), QStringLiteral("rllCodVerificacao")};
    // Left edges and widths of the four boxes, matched by index with the captions and values. Each
    // box ends just before the next one starts, the last at 668 (538 + 130), which leaves 672
    // onwards for the page counter.
    const double bx[] = {128, 228, 328, 538}, bw[] = {95, 95, 205, 130};
    for (int i = 0; i < 4; ++i) {
        Lbl(b, bnomes[i] + QStringLiteral("Cap"), bcaps[i], bx[i], 84, bw[i], 9, 6);
        Lbl(b, bnomes[i], bvals[i], bx[i], 94, bw[i], 12, 8, true);
    }
    Lbl(b, QStringLiteral("rllPaginaCap"), QStringLiteral("Página"), 672, 84, 66, 9, 6, false, taCenter);
    auto* pagina = b->Add<TQRSysData>(QStringLiteral("rlsPagina"), qrsPageNumber);
    pagina->SetBounds(672, 94, 30, 12);
    // The number is pushed right to end at 702, the slash stands at 703 and the total starts at
    // 710, so "3/12" stays together whatever the number of digits.
    pagina->Alignment = taRightJustify;
    Lbl(b, QStringLiteral("rllBarra"), QStringLiteral("/"), 703, 94, 6, 12, 8);
    auto* total = b->Add<TQRSysData>(QStringLiteral("rlsPaginas"), qrsPageCount);
    total->SetBounds(710, 94, 28, 12);
}

void TfrlDANFSeRLRetrato::BuildParties()
{
    const TNFSe& n = *NFSe();
    TRvdNFSeDANFSeRL& d = *DANFSe();
    // Lays out one caption and value pair within the width w: the caption takes the first 88 and
    // the value starts at 90. With x = 100 and w = 630 the value runs from 190 to 730. The value
    // gets the bare name and the caption the name plus "Cap".
    auto linha = [this](TQRBand* b, const QString& nome, const QString& cap, const QString& valor, double x, double y,
                        double w) {
        Lbl(b, nome + QStringLiteral("Cap"), cap, x, y, 88, 10, 7);
        Lbl(b, nome, valor, x + 90, y, w - 90, 10, 7, true);
    };

    const TPartyBox p = Provider(n, d);
    TQRBand* b = AddBand(rbTitle, QStringLiteral("rlbPrestador"), 100);
    b->Frame.DrawLeft = b->Frame.DrawRight = b->Frame.DrawBottom = true;
    Lbl(b, QStringLiteral("rllTitPrestador"), QStringLiteral("PRESTADOR DE SERVIÇOS"), 0, 2, kLarguraNFSe, 11, 8, true,
        taCenter);
    auto* plogo = b->Add<TQRImage>(QStringLiteral("rliPrestLogo"));
    plogo->SetBounds(3, 14, 90, 80);
    plogo->Stretch = true;
    byName_[plogo->Name] = plogo;
    // There is no fallback picture here, unlike the page header, which draws the emblem when no
    // logo is set.
    TDFeReportFortes::LoadLogo(*plogo, d.PrestLogo);
    linha(b, QStringLiteral("rllPrestNome"), QStringLiteral("Nome/Razão Social:"), p.Nome, 100, 15, 630);
    linha(b, QStringLiteral("rllPrestCNPJ"), QStringLiteral("CPF/CNPJ:"), p.CpfCnpj, 100, 27, 300);
    linha(b, QStringLiteral("rllPrestInscMunicipal"), QStringLiteral("Inscrição Municipal:"), p.InscMunicipal, 420, 27,
          310);
    linha(b, QStringLiteral("rllPrestEndereco"), QStringLiteral("Endereço:"), p.Endereco, 100, 39, 630);
    linha(b, QStringLiteral("rllPrestComplemento"), QStringLiteral("Complemento:"), p.Complemento, 100, 51, 630);
    linha(b, QStringLiteral("rllPrestMunicipio"), QStringLiteral("Município:"), p.Municipio, 100, 63, 300);
    linha(b, QStringLiteral("rllPrestUF"), QStringLiteral("UF:"), p.UF, 420, 63, 310);
    linha(b, QStringLiteral("rllPrestFone"), QStringLiteral("Telefone:"), p.Telefone, 100, 75, 300);
    linha(b, QStringLiteral("rllPrestEmail"), QStringLiteral("e-mail:"), p.Email, 420, 75, 310);
    // Keeps the provider's box off the later pages. The handler must be attached before b is
    // pointed at the taker's band below, which needs a handler of its own.
    b->BeforePrint = [this](bool& print) { print = RLNFSe.PageNumber() <= 1; };

    const TPartyBox t = Taker(n, d);
    b = AddBand(rbTitle, QStringLiteral("rlbTomador"), 88);
    b->Frame.DrawLeft = b->Frame.DrawRight = b->Frame.DrawBottom = true;
    Lbl(b, QStringLiteral("rllTitTomador"), QStringLiteral("TOMADOR DE SERVIÇOS"), 0, 2, kLarguraNFSe, 11, 8, true,
        taCenter);
    linha(b, QStringLiteral("rllTomaNome"), QStringLiteral("Nome/Razão Social:"), t.Nome, 3, 15, 727);
    linha(b, QStringLiteral("rllTomaCNPJ"), QStringLiteral("CPF/CNPJ:"), t.CpfCnpj, 3, 27, 240);
    linha(b, QStringLiteral("rllTomaInscMunicipal"), QStringLiteral("Inscrição Municipal:"), t.InscMunicipal, 250, 27,
          240);
    linha(b, QStringLiteral("rllTomaInscEstadual"), QStringLiteral("Inscrição Estadual:"), p.InscEstadual, 497, 27,
          240);
    linha(b, QStringLiteral("rllTomaEndereco"), QStringLiteral("Endereço:"), t.Endereco, 3, 39, 727);
    linha(b, QStringLiteral("rllTomaComplemento"), QStringLiteral("Complemento:"), t.Complemento, 3, 51, 727);
    linha(b, QStringLiteral("rllTomaMunicipio"), QStringLiteral("Município:"), t.Municipio, 3, 63, 400);
    linha(b, QStringLiteral("rllTomaUF"), QStringLiteral("UF:"), t.UF, 420, 63, 310);
    linha(b, QStringLiteral("rllTomaFone"), QStringLiteral("Telefone:"), t.Telefone, 3, 75, 400);
    linha(b, QStringLiteral("rllTomaEmail"), QStringLiteral("e-mail:"), t.Email, 420, 75, 310);
    b->BeforePrint = [this](bool& print) { print = RLNFSe.PageNumber() <= 1; };
}

void TfrlDANFSeRLRetrato::BuildServices()
{
    TQRBand* b = AddBand(rbColumnHeader, QStringLiteral("rlbHeaderItens"), 14);
    b->Frame.DrawLeft = b->Frame.DrawRight = b->Frame.DrawBottom = true;
    Lbl(b, QStringLiteral("rllTitDiscriminacao"), QStringLiteral("DISCRIMINAÇÃO DOS SERVIÇOS"), 0, 2, kLarguraNFSe, 11,
        8, true, taCenter);

    // The titles of the itemised services, under the one above on every page.
    b = AddBand(rbColumnHeader, QStringLiteral("rlbHeaderItensDetalhado"), 14);
    b->Frame.DrawLeft = b->Frame.DrawRight = b->Frame.DrawBottom = true;
    Lbl(b, QStringLiteral("rllQtdeCap"), QStringLiteral("Qtde"), 3, 2, 60, 10, 7, true, taRightJustify);
    Lbl(b, QStringLiteral("rllDescricaoCap"), QStringLiteral("Descrição"), 70, 2, 480, 10, 7, true);
    Lbl(b, QStringLiteral("rllValorCap"), QStringLiteral("Valor"), 555, 2, 85, 10, 7, true, taRightJustify);
    Lbl(b, QStringLiteral("rllTotalCap"), QStringLiteral("Total"), 645, 2, 90, 10, 7, true, taRightJustify);

    // The services as one text.
    b = AddBand(rbDetail, QStringLiteral("rlbItens"), 16);
    b->Frame.DrawLeft = b->Frame.DrawRight = true;
    Memo(b, QStringLiteral("rlmServicos"), 4, 2, kLarguraNFSe - 8, 12, 8);
    // The text is fetched when the band prints, so it is the line break marker in force at that
    // moment that counts, not the one set when the form was built.
    b->BeforePrint = [this](bool& print) {
        print = true;
        MemoOf(QStringLiteral("rlmServicos"))->Lines = {
            ReplaceMarker(NFSe()->Servico.Discriminacao, LineBreakMarker())};
    };

    // The services item by item: record n of the sub-detail is item n - 1.
    subItens_ = RLNFSe.AddSubDetail(QStringLiteral("rlbItensServico"));
    b = subItens_;
    b->Height = 13;
    b->Frame.DrawLeft = b->Frame.DrawRight = true;
    Lbl(b, QStringLiteral("rllQtde"), QString(), 3, 1, 60, 10, 7, false, taRightJustify);
    Memo(b, QStringLiteral("rlmDescricao"), 70, 1, 480, 10, 7);
    Lbl(b, QStringLiteral("rllValor"), QString(), 555, 1, 85, 10, 7, false, taRightJustify);
    Lbl(b, QStringLiteral("rllTotal"), QString(), 645, 1, 90, 10, 7, false, taRightJustify);
    subItens_->OnNeedData = [this](bool& more) {
        const int n = subItens_->RecordNumber();
        // With three items, records 1 to 3 are accepted and record 4 ends the list; with none,
        // record 1 already ends it. item_ moves only on an accepted record, so it never points
        // past the last item.
        more = n <= NFSe()->Servico.ItemServico.Count();
        if (more) item_ = n - 1;
    };
    b->BeforePrint = [this](bool& print) {
        print = true;
        // Relies on OnNeedData having accepted a record first: before that item_ is -1, which is
        // no valid index.
        const nfse::TItemServicoCollectionItem& i = NFSe()->Servico.ItemServico[item_];
        Set(QStringLiteral("rllQtde"), ItemNumber(i.Quantidade.ToDouble()));
        MemoOf(QStringLiteral("rlmDescricao"))->Lines = {ReplaceMarker(i.Descricao, LineBreakMarker())};
        Set(QStringLiteral("rllValor"), ItemNumber(i.ValorUnitario.ToDouble()));
        Set(QStringLiteral("rllTotal"), ItemNumber(i.ValorTotal.ToDouble()));
    };
}

// Fills a summary band of fixed height by absolute positions. Parts that do not apply are disabled
// and not removed, so their space stays empty and nothing below moves up.
void TfrlDANFSeRLRetrato::BuildIssqn()
{
    const TNFSe& n = *NFSe();
    const TRvdNFSeDANFSeRL& d = *DANFSe();
    const nfse::TValores& v = n.Servico.Valores;
    TQRBand* b = AddBand(rbSummary, QStringLiteral("rlbISSQN"), 250);
    b->Frame.DrawTop = b->Frame.DrawBottom = b->Frame.DrawLeft = b->Frame.DrawRight = true;
    auto* cancelada = Lbl(b, QStringLiteral("rllCancelada"), QString(), 0, 2, kLarguraNFSe, 20, 16, true, taCenter);
    // A cancellation date of zero means the invoice was not cancelled. The label exists either
    // way, so Label finds it even when it is hidden.
    cancelada->Enabled = n.NfseCancelamento.DataHora != 0;
    if (cancelada->Enabled) cancelada->Caption = QStringLiteral("NFS-e CANCELADA");

    const TServiceCode sc = ServiceCode(n, d.Atividade);
    auto* cap = Lbl(b, QStringLiteral("rllCodigoServicoCap"), sc.Caption, 3, 24, 100, 10, 7, true);
    // Visible governs the caption alone; the memo beside it takes whatever lines ServiceCode
    // returned.
    cap->Enabled = sc.Visible;
    Memo(b, QStringLiteral("rlmCodServico"), 105, 24, 630, 10, 7)->Lines = sc.Lines;

    // Either the work's code or its ART is enough to show the whole construction block, including
    // the caption of the one left blank.
    const bool obra = !n.ConstrucaoCivil.CodigoObra.isEmpty() || !n.ConstrucaoCivil.Art.isEmpty();
    auto* linhaObra = b->Add<TQRShape>(QStringLiteral("rlsLinhaObra"));
    linhaObra->Shape = qrsHorLine;
    linhaObra->SetBounds(0, 46, kLarguraNFSe, 0);
    linhaObra->Enabled = obra;
    Lbl(b, QStringLiteral("rllTitObra"), QStringLiteral("DETALHAMENTO ESPECIFICO DA CONSTRUÇÃO CIVIL"), 0, 48,
        kLarguraNFSe, 10, 7, true, taCenter)
        ->Enabled = obra;
    Lbl(b, QStringLiteral("rllCodigoObraCap"), QStringLiteral("Código da Obra:"), 3, 60, 80, 10, 7)->Enabled = obra;
    Lbl(b, QStringLiteral("rllCodigoObra"), n.ConstrucaoCivil.CodigoObra, 85, 60, 280, 10, 7, true)->Enabled = obra;
    Lbl(b, QStringLiteral("rllCodigoArtCap"), QStringLiteral("Código ART:"), 380, 60, 70, 10, 7)->Enabled = obra;
    Lbl(b, QStringLiteral("rllCodigoArt"), n.ConstrucaoCivil.Art, 452, 60, 280, 10, 7, true)->Enabled = obra;

    Lbl(b, QStringLiteral("rllTitTribFed"), QStringLiteral("TRIBUTOS FEDERAIS"), 0, 74, kLarguraNFSe, 10, 7, true,
        taCenter);
    const QString fcaps[] = {QStringLiteral("PIS (R$)"), QStringLiteral("COFINS (R$)"), QStringLiteral("IR (R$)"),
                             QStringLiteral("INSS (R$)"), QStringLiteral("CSLL (R$)")};
    const rtl::Currency fvals[] = {v.ValorPis, v.ValorCofins, v.ValorIr, v.ValorInss, v.ValorCsll};
    // Five pairs in steps of 147: for i = 4 the caption starts at 591 and the value runs from 661
    // to 731, still inside the page width. A sixth tax would not fit on this row.
    for (int i = 0; i < 5; ++i) {
        Lbl(b, QStringLiteral("rllTribFedCap%1").arg(i), fcaps[i], 3 + i * 147, 86, 70, 10, 7);
        Lbl(b, QStringLiteral("rllTribFed%1").arg(i), Money(fvals[i]), 73 + i * 147, 86, 70, 10, 7, true,
            taRightJustify);
    }

    // Common top of the three columns that start at 3, 250 and 497. Moving it shifts them
    // together, but not the total line, which stands at a fixed 210.
    const double y = 102;
    Lbl(b, QStringLiteral("rllTitValores"), QStringLiteral("Detalhamento de Valores - Prestador dos Serviços"), 3, y,
        240, 10, 7, true);
    const QString lcaps[] = {QStringLiteral("Valor dos Serviços"),        QStringLiteral("(-) Desconto Incondicionado"),
                             QStringLiteral("(-) Desconto Condicionado"), QStringLiteral("(-) Retenções Federais"),
                             QStringLiteral("(-) Outras Retenções"),      QStringLiteral("(-) ISS Retido"),
                             QStringLiteral("(=) Valor Líquido")};
    // Matched by index with the captions above. The net value is the one stated in the invoice; it
    // is not worked out here from the rows over it.
    const rtl::Currency lvals[] = {v.ValorServicos,      v.DescontoIncondicionado, v.DescontoCondicionado,
                                   FederalRetentions(v), v.OutrasRetencoes,        v.ValorIssRetido,
                                   v.ValorLiquidoNfse};
    // The last row, i = 6, starts at 102 + 14 + 78 = 194 and ends at 205, just above the total
    // line at 210. One more row would run into it.
    for (int i = 0; i < 7; ++i) {
        const bool ultimo = i == 6;
        Lbl(b, QStringLiteral("rllValoresCap%1").arg(i), lcaps[i], 3, y + 14 + i * 13, 140, 11, ultimo ? 8 : 7, ultimo);
        Lbl(b, QStringLiteral("rllValores%1").arg(i), Money(lvals[i]), 145, y + 14 + i * 13, 95, 11, ultimo ? 8 : 7,
            ultimo, taRightJustify);
    }

    Lbl(b, QStringLiteral("rllTitOutras"), QStringLiteral("Outras Informações"), 250, y, 240, 10, 7, true);
    const QString natureza = nfse::NfseNaturezaOperacaoDescription(n.NaturezaOperacao, nfse::TnfseProvedor::proNenhum);
    // This caption disappears when the nature has no description, whereas the other captions of
    // the column are shown regardless.
    Lbl(b, QStringLiteral("rllNaturezaCap"), QStringLiteral("Natureza da Operação"), 250, y + 14, 240, 10, 7)->Enabled =
        !natureza.isEmpty();
    Lbl(b, QStringLiteral("rllNatOperacao"), natureza, 250, y + 25, 240, 10, 7, true);
    Lbl(b, QStringLiteral("rllRegimeCap"), QStringLiteral("Regime Especial de Tributação"), 250, y + 39, 240, 10, 7);
    Lbl(b, QStringLiteral("rllRegime"), nfse::NfseRegimeEspecialDescription(n.RegimeEspecialTributacao), 250, y + 50,
        240, 10, 7, true);
    Lbl(b, QStringLiteral("rllOpcaoSimplesCap"), QStringLiteral("Opção Simples Nacional"), 250, y + 64, 150, 10, 7);
    Lbl(b, QStringLiteral("rllOpcaoSimples"), nfse::NfseSimNaoDescription(n.OptanteSimplesNacional), 400, y + 64, 80,
        10, 7, true);
    Lbl(b, QStringLiteral("rllIncentivadorCap"), QStringLiteral("Incentivador Cultural"), 250, y + 78, 150, 10, 7);
    Lbl(b, QStringLiteral("rllIncentivador"), nfse::NfseSimNaoDescription(n.IncentivadorCultural), 400, y + 78, 80, 10,
        7, true);

    Lbl(b, QStringLiteral("rllTitIssqn"), QStringLiteral("Cálculo do ISSQN devido no Município"), 497, y, 240, 10, 7,
        true);
    const QString rcaps[] = {QStringLiteral("Valor dos Serviços"),
                             QStringLiteral("(-) Deduções permitidas em Lei"),
                             QStringLiteral("(-) Desconto Incondicionado"),
                             QStringLiteral("(=) Base de Cálculo"),
                             QStringLiteral("(x) Alíquota (%)"),
                             QStringLiteral("ISS a reter:"),
                             QStringLiteral("(=) Valor ISS")};
    // Already formatted as text, because the rate and the withholding answer are not amounts of
    // money and cannot go through Money like the rest. The rows use the same step as the left
    // column, so both line up.
    const QString rvals[] = {Money(v.ValorServicos), Money(v.ValorDeducoes), Money(v.DescontoIncondicionado),
                             Money(v.BaseCalculo),   Aliquota(v.Aliquota),   nfse::IssRetidoDescription(v.IssRetido),
                             Money(v.ValorIss)};
    for (int i = 0; i < 7; ++i) {
        Lbl(b, QStringLiteral("rllIssqnCap%1").arg(i), rcaps[i], 497, y + 14 + i * 13, 140, 11, 7, i == 6);
        Lbl(b, QStringLiteral("rllIssqn%1").arg(i), rvals[i], 640, y + 14 + i * 13, 95, 11, 7, i == 6, taRightJustify);
    }
    // Shows the gross value of the services; the net after discounts and retentions is the last
    // row of the left column.
    Lbl(b, QStringLiteral("rllValorTotal"), QStringLiteral("VALOR TOTAL DA NOTA = R$ ") + Money(v.ValorServicos), 0,
        210, kLarguraNFSe, 16, 11, true, taCenter);
}

void TfrlDANFSeRLRetrato::BuildOther()
{
    const TNFSe& n = *NFSe();
    const TRvdNFSeDANFSeRL& d = *DANFSe();
    TQRBand* b = AddBand(rbSummary, QStringLiteral("rbOutrasInformacoes"), 110);
    b->Frame.DrawLeft = b->Frame.DrawRight = b->Frame.DrawBottom = true;
    Lbl(b, QStringLiteral("rllTitOutrasInformacoes"), QStringLiteral("OUTRAS INFORMAÇÕES"), 3, 2, 400, 10, 7, true);
    auto* memo = Memo(b, QStringLiteral("rlmDadosAdicionais"), 3, 14, kLarguraNFSe - 6, 70, 7);
    memo->Lines = OtherInformation(n, d.OutrasInformacaoesImp);
    const QString endereco = QrAddress(n);
    // Without an address no image is created, so Element gives null for imgQRCode and the memo
    // keeps its full width of 734.
    if (!endereco.isEmpty()) {
        // Narrowed so that the text ends at 646 and leaves the code its place from 648 to 738.
        memo->Width = 643;
        auto* qr = b->Add<TQRImage>(QStringLiteral("imgQRCode"));
        qr->SetBounds(648, 3, 90, 90);
        qr->Stretch = qr->Center = true;
        byName_[qr->Name] = qr;
        TPicture p;
        PaintQRCode(endereco, p, TQRTextEncoding::Utf8);
        qr->SetPicture(p.Image());
    }
    // The time is taken when the form is prepared. A preview left open and printed later still
    // carries the earlier time.
    QString hora = QStringLiteral("DATA E HORA DA IMPRESSÃO: %1")
                       .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    // Both values go in with one arg call, which replaces them in a single pass, so a "%1" inside
    // the text or the user's name is not taken for a placeholder.
    if (!d.Usuario.isEmpty()) hora = QStringLiteral("%1   USUÁRIO: %2").arg(hora, d.Usuario);
    Lbl(b, QStringLiteral("rllDataHoraImpressao"), hora, 3, 96, 400, 10, 6);
    Lbl(b, QStringLiteral("rllSistema"),
        d.Sistema.isEmpty() ? QString() : QStringLiteral("Desenvolvido por %1").arg(d.Sistema), 400, 96, 335, 10, 6,
        false, taRightJustify);

    // The receipt stub.
    b = AddBand(rbSummary, QStringLiteral("rlbCanhoto"), 70);
    auto* ret = b->Add<TQRShape>(QStringLiteral("rlsCanhoto"));
    ret->Shape = qrsRectangle;
    ret->SetBounds(0, 8, kLarguraNFSe, 58);
    Lbl(b, QStringLiteral("rllRecebemos"),
        QStringLiteral("Recebi(emos) de ") + StubProvider(n, d) +
            QStringLiteral(" os serviços constantes da Nota Fiscal Eletronica de Serviço  (NFSe) ao lado."),
        4, 11, 580, 10, 7);
    Lbl(b, QStringLiteral("rllResumo"), StubLine(n), 4, 23, 580, 10, 7);
    Lbl(b, QStringLiteral("rllDataCap"), QStringLiteral("DATA"), 4, 38, 40, 10, 7);
    Lbl(b, QStringLiteral("rllData"), QStringLiteral("_______ / _______ / __________"), 4, 50, 200, 10, 7);
    auto* ass = b->Add<TQRShape>(QStringLiteral("rlsAssinatura"));
    ass->Shape = qrsHorLine;
    ass->SetBounds(230, 50, 340, 0);
    Lbl(b, QStringLiteral("rllAssinatura"), QStringLiteral("Identificação e Assinatura do Recebedor"), 230, 52, 340, 10,
        7, false, taCenter);
    auto* vert = b->Add<TQRShape>(QStringLiteral("rlsVertical"));
    vert->Shape = qrsVertLine;
    vert->SetBounds(590, 8, 0, 58);
    Lbl(b, QStringLiteral("rllNumNotaCap"), QStringLiteral("Número da Nota"), 595, 14, 140, 10, 7, false, taCenter);
    Lbl(b, QStringLiteral("rllNumNota"), NumeroNota(n.Numero), 595, 30, 140, 14, 10, true, taCenter);
    // Copied into a local and captured by value, so the handler keeps the choice made when the
    // form was built. The band is disabled as well as refused in BeforePrint, and both must agree.
    const bool canhoto = d.ImprimeCanhoto;
    b->Enabled = canhoto;
    b->BeforePrint = [canhoto](bool& print) { print = canhoto; };
}

void TfrlDANFSeRLRetrato::PrintDocuments(TRvdNFSeDANFSeRL& danfse, const std::vector<TNFSe*>& lista)
{
    // An empty list ends quietly: no dialog, no preview and no exception.
    if (lista.empty()) return;
    // Held by pointer so that each form keeps its address while the vector grows: the handlers
    // capture this and the chain points at each RLNFSe. Declared before the chain, the forms are
    // also destroyed after it.
    std::vector<std::unique_ptr<TfrlDANFSeRLRetrato>> forms;
    for (TNFSe* n : lista) {
        forms.push_back(std::make_unique<TfrlDANFSeRLRetrato>());
        forms.back()->Receber(n, &danfse);
        // The provider and taker bands print only while the page number is at most 1, so an
        // invoice whose numbering ran on from the one before would lose both.
        forms.back()->RestartPageNumbers = true;
    }
    TQRCompositeReport chain;
    for (auto& f : forms) chain.Reports.push_back(&f->RLNFSe);
    TfrlDANFSeRLRetrato& first = *forms.front();
    // The settings go to the first form only, and the chain takes its dialog choice from there.
    // PrintDialog is written after them so that the component's own value is the one that holds.
    TDFeReportFortes::ApplyPrintSettings(first.Settings, danfse);
    first.Settings.ShowPrintDialog = danfse.PrintDialog;
    // The job asks its print dialog once, for every NFS-e; a cancelled dialog prints nothing.
    chain.ShowPrintDialog = first.Settings.ShowPrintDialog;
    // The whole job is named after the first invoice, however many follow it.
    chain.ReportTitle = QStringLiteral("NFS-e: ") + lista.front()->Numero;
    // Both ways return false on failure, and the chain's error text then becomes the exception.
    const bool ok = danfse.MostraPreview ? chain.Preview() : chain.Print();
    if (!ok) throw rtl::Exception(chain.ErrorText());
}

void TfrlDANFSeRLRetrato::SavePdf(TRvdNFSeDANFSeRL& danfse, TNFSe& n, const QString& arquivo)
{
    auto form = std::make_unique<TfrlDANFSeRLRetrato>();
    form->Receber(&n, &danfse);
    TDFeReportFortes::ApplyPrintSettings(form->Settings, danfse);
    TDFeReportFortes::ApplyPdfSettings(form->RLPDFFilter1, danfse, arquivo);
    // Title and keywords are written after ApplyPdfSettings, so the invoice's own values are the
    // last ones set.
    form->RLPDFFilter1.Info.Title = PdfTitle(n);
    form->RLPDFFilter1.Info.Keywords = PdfKeywords(n);
    TQuickRep& r = form->RLNFSe;
    // The pages have to be laid out before the filter can write them. If that fails, the exception
    // leaves before Write is called, and the form is released on the way out.
    if (!r.Prepare()) throw rtl::Exception(r.ErrorText());
    form->RLPDFFilter1.Write(r.Pages());
}

} // namespace dfe
