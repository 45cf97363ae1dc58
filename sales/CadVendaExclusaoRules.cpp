/*
 * Decides what the exclusion of a document says, prints and asks of the save routine, reading the
 * document, company and station rows without writing to them. The texts follow TKind, which
 * separates purchases, closed sales, conditionals, check-ins and quotes. Ticket fills the
 * structure that TicketLines turns into the lines ImprimeTicket sends to the printer. Exclusion
 * and SaveStock both start from StockOf and share FlagsOf and PurchaseStockMode, so a change in
 * those reaches saving as well as excluding.
 */
#include "sales/CadVendaExclusaoRules.h"

#include "core/DadosEstoque.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/print/Printers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleBusinessFacts.h"

#include <algorithm>
#include <cmath>

namespace CadVendaExclusaoRules {

QString SiteFabricante()
{
    return FuncoesU::MiravSetting(QStringLiteral("Site"), QStringLiteral("www.rivurudi.com.br"));
}

TKind TKind::FromRows(const TDataSet* venda, const TDataSet* empresa)
{
    return {CampoTexto(venda, "BO_ORCAMENTO"), CampoTexto(venda, "ENTRADA_SAIDA"),
            CampoTexto(empresa, "EMPRESA_RAMOATIVIDADE")};
}

namespace {

// Only an S counts as open, blanks around it ignored; an empty column reads as closed.
bool ExOpen(const TKind& k) { return k.BoOrcamento.trimmed() == QLatin1String("S"); }
bool ExIncoming(const TKind& k) { return k.EntradaSaida.trimmed() == QStringLiteral("ENTRADA"); }
bool ExStay(const TKind& k) { return SaleBusiness::FatosDoRamo(k.Ramo).Stay; }
// An open document of a clothing shop is a conditional.
bool ExConditional(const TKind& k) { return SaleBusiness::FatosDoRamo(k.Ramo).OpenTakesStock; }

} // namespace

// The first test that holds wins: a closed document is named before the kind of business is looked
// at, and a conditional before a check-in. The quote is what remains.
QString VanishedText(const TKind& kind, int number)
{
    const QString n = rtl::FormatFloat(QStringLiteral("0000"), number);
    if (kind.BoOrcamento.trimmed() == QLatin1String("N"))
        return QStringLiteral("Nota Fiscal nº ") + n + QStringLiteral(" excluída por outro usuário!");
    if (ExConditional(kind))
        return QStringLiteral("Condicional  nº ") + n + QStringLiteral(" excluído por outro usuário!");
    if (ExStay(kind)) return QStringLiteral("Check-In nº ") + n + QStringLiteral(" excluído por outro usuário!");
    return QStringLiteral("Orçamento nº ") + n + QStringLiteral(" excluído por outro usuário!");
}

// A purchase is asked about as such whether open or closed, so that test has to stay first. The
// kind of business matters only for an open document.
QString ConfirmText(const TKind& kind)
{
    if (ExIncoming(kind)) return QStringLiteral("Tem certeza que deseja EXCLUIR ESTA COMPRA?");
    if (!ExOpen(kind)) return QStringLiteral("Tem certeza que deseja EXCLUIR ESTA VENDA?");
    if (ExConditional(kind)) return QStringLiteral("Tem certeza que deseja EXCLUIR ESTA VENDA CONDICIONAL?");
    if (ExStay(kind)) return QStringLiteral("Tem certeza que deseja EXCLUIR ESTE CHECK-IN?");
    return QStringLiteral("Tem certeza que deseja EXCLUIR ESTE ORÇAMENTO?");
}

QString SuccessText(const TKind& kind)
{
    if (kind.BoOrcamento.trimmed() == QLatin1String("N")) return QStringLiteral("Excluído com Sucesso!");
    if (ExConditional(kind)) return QStringLiteral("Condicional Excluída com Sucesso! (ESTOQUE EXTORNADO)");
    if (ExStay(kind)) return QStringLiteral("Check-In Excluído com Sucesso!");
    return QStringLiteral("Orçamento Excluído com Sucesso!");
}

// Blanks between words count towards the minimum: "erro preco" has exactly 10 characters and
// passes, while "erro" padded with blanks is cut back to 4 and fails.
bool ReasonAccepted(const QString& typed) { return typed.trimmed().size() >= kMinReason; }

bool RecebidaAte(TDatabase& db, int nota, const QDate& today)
{
    // The limit is midnight at the start of the next day, so a receipt taken today at 23:59 still
    // lies before it. Passing today at 00:00 would leave out whatever was received during the day.
    return SaleDocumentSave::PaidBefore(db, nota, QDateTime(today.addDays(1), QTime(0, 0)));
}

QString PurchaseStockMode(const TStockFlags& f)
{
    // The second test overrides the first: with all three flags set the mode is S, and without
    // DocumentoFiscal it is SOMENTE. When EstoqueFiscal is false neither test holds and the mode
    // stays empty, whatever the other two say.
    QString mode;
    if (f.QuestionarBaixaEntrada && f.EstoqueFiscal) mode = QStringLiteral("SOMENTE");
    if (f.EstoqueFiscal && f.DocumentoFiscal) mode = QStringLiteral("S");
    return mode;
}

QStringList TicketLines(const TTicket& t)
{
    // One blank more than the setting: a margin of 0 indents by 1 and a margin of 3 by 4. The max
    // keeps a negative setting from giving a negative length.
    const QString margin(std::max(0, t.Margin + 1), QLatin1Char(' '));
    const QString rule = QStringLiteral("------------------------------");
    const QString name = rvd::TiraAcentos(t.TradeName.left(30)).trimmed();
    // Banker's rounding: 1.5 gives 2, 0.5 gives 0.
    const int lead = int(std::nearbyint((30 - name.size()) / 2.0));
    QStringList lines{rule, QString(std::max(0, lead), QLatin1Char(' ')) + name,
                      rule, QStringLiteral("-------- CANCELAMENTO --------"),
                      rule, t.Reason.mid(0, 40)};
    // The reason takes at most two lines of 40 characters: one of 55 prints as 40 and 15, and what
    // lies beyond 80 is not printed. A blank second half adds no line.
    const QString second = t.Reason.mid(40, 40);
    if (!second.trimmed().isEmpty()) lines << second;
    lines << rule << QStringLiteral("DATA    : ") + t.Date << QStringLiteral("HORA    : ") + t.Time
          << QStringLiteral("NUMERO  : ") + t.Number
          << QStringLiteral("VALOR   : ") + rtl::FormatCurr(QStringLiteral("########0.00"), t.Total)
          << QStringLiteral("OPERADOR: ") + t.Operator;
    for (int i = 0; i < 4; ++i) lines << QStringLiteral(" ");
    lines << QStringLiteral("     ____________________     ") << QStringLiteral("          ASSINATURA          ")
          << QStringLiteral(" ") << t.WebLine << rule;
    // The margin goes in last so that each line gets it, the blank ones too. A line added after
    // this loop would print out of step with the rest.
    for (QString& l : lines) l.prepend(margin);
    return lines;
}

QString ImpressoraCupom(const TDataSet* estacao)
{
    const QString name = CampoTexto(estacao, "ECF_IMPRESSORA_NFCE");
    // The comparison ignores case, so "Nenhuma" also means no printer, but a real name is returned
    // as stored. Callers then have a single test to make, isEmpty.
    return name.toUpper() == QLatin1String("NENHUMA") ? QString() : name;
}

bool ImprimeTicket(const QStringList& linhas, const QString& impressora, QString& erro)
{
    TPrinter& printer = Printer();
    // The printer is switched only when the names differ by more than case, and the former one is
    // not put back here after the job.
    if (printer.PrinterName().toUpper() != impressora.toUpper()) printer.SetPrinterByName(impressora);
    if (printer.PrintText(QStringLiteral("CANCELAMENTO"), linhas.join(QLatin1Char('\n')))) return true;
    // Written only on failure; after a success the caller's text is as it was before.
    erro = printer.LastError();
    return false;
}

TTicket Ticket(const TDataSet* estacao, const TDataSet* empresa, const TExcluido& e, const QDateTime& now)
{
    TTicket t;
    // An empty or non-numeric setting gives 0, as toInt does for text it cannot read.
    t.Margin = CampoTexto(estacao, "ECF_MARGEM_ESQ").toInt();
    t.TradeName = CampoTexto(empresa, "FANTASIA");
    t.Reason = e.Reason;
    t.Date = now.toString(QStringLiteral("dd/MM/yyyy"));
    t.Time = now.toString(QStringLiteral("hh:mm:ss"));
    t.Number = QString::number(e.Number);
    t.Total = e.Total;
    t.Operator = e.Operator;
    const QString site = e.Site.left(30);
    // Cutting the site to 30 beforehand keeps this count from going negative. The division rounds
    // down: a site of 19 characters gets 5 blanks in front, from 11 / 2.
    t.WebLine = QString((30 - site.size()) / 2, QLatin1Char(' ')) + site;
    return t;
}

TApos Apos(const QString& ramo, bool estadia, bool lote)
{
    const bool stay = SaleBusiness::FatosDoRamo(ramo).KeptByOwnScreens;
    // A stay decides first, so it leads to a new document even in a batch. The batch flag matters
    // only for a business kept by its own screens.
    if (estadia) return TApos::Novo;
    if (stay) return lote ? TApos::Fecha : TApos::Pesquisa;
    return TApos::NovoSemCliente;
}

bool DocumentoFiscal(const TDataSet* h)
{
    namespace V = CadVendaRules::Valor;
    // Any one of these marks is enough. The SPED column is compared with S but the NFS-e columns
    // with SIM, so the two spellings cannot be swapped.
    return CampoTexto(h, "NOTA_GERAR_SPED") == QLatin1String("S") || CampoTexto(h, "STATUS_NOTA") == V::Emitida ||
           CampoTexto(h, "NFSE_TRANSMITIDA") == QLatin1String("SIM") || CampoTexto(h, "STATUS") == V::Cancelado ||
           CampoTexto(h, "NFSE_CANCELADA") == QLatin1String("SIM") || CampoTexto(h, "STATUS") == V::Devolucao;
}

namespace {

// What every stock request of the document screen carries.
DadosEstoque::TStockRequest StockOf(const TDataSet* empresa, int user)
{
    // Holds just what saving and excluding have in common. Document, Mode, Direction and LogText
    // keep their defaults until a caller sets them, and SaveStock sets only Mode.
    DadosEstoque::TStockRequest r;
    r.UserCode = user;
    r.LastCost = CampoTexto(empresa, "ULTIMOCUSTO") == QLatin1String("S");
    r.QuotesMoveExits = DadosEstoque::QuotesMoveExits(CampoTexto(empresa, "EMPRESA_RAMOATIVIDADE"));
    return r;
}

TStockFlags FlagsOf(const TDataSet* h, const TDataSet* empresa)
{
    TStockFlags flags;
    flags.QuestionarBaixaEntrada = CampoTexto(empresa, "QUESTIONARBAIXAENTRADA") == QLatin1String("S");
    flags.EstoqueFiscal = CampoTexto(empresa, "EMPRESA_BO_ESTOQUE_FISCAL") == QLatin1String("S");
    flags.DocumentoFiscal = DocumentoFiscal(h);
    return flags;
}

} // namespace

DadosEstoque::TStockRequest SaveStock(const TDataSet* h, const TDataSet* empresa, int user)
{
    DadosEstoque::TStockRequest r = StockOf(empresa, user);
    // An entry that generates SPED gets S at once, without asking whether the company keeps fiscal
    // stock; other entries go by the flags. An exit keeps the request's default mode.
    if (CampoTexto(h, "ENTRADA_SAIDA") != CadVendaRules::Valor::Saida)
        r.Mode = CampoTexto(h, "NOTA_GERAR_SPED") == QLatin1String("S") ? QStringLiteral("S")
                                                                        : PurchaseStockMode(FlagsOf(h, empresa));
    return r;
}

SaleDocumentSave::TExclusion Exclusion(const TDataSet* h, const TDataSet* empresa, const TExcluding& by)
{
    auto company = [empresa](const char* c) { return CampoTexto(empresa, c); };
    const QString business = company("EMPRESA_RAMOATIVIDADE");
    SaleDocumentSave::TExclusion x;
    x.Document = h->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
    x.User = by.User;
    x.Authorising = by.Authorising;
    x.Reason = by.Reason;
    x.Cfop = CampoTexto(h, "COD_CFOP");
    // A CFOP without a single digit counts as not filled, and the company's own takes its place.
    if (FuncoesU::OnlyDigits(x.Cfop).isEmpty()) x.Cfop = company("COD_CFOP");
    x.StayLog = SaleBusiness::FatosDoRamo(business).Stay;
    x.CheckIn = CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("S");
    x.Customer = h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    x.Total = CampoMoeda(h, "TOTAL_LIQUIDO");
    // Stock, once.
    if (CampoTexto(h, "EXCLUIDO") != QLatin1String("S") && company("NAOCONTROLAESTOQUE") != QLatin1String("S")) {
        // A row already marked EXCLUIDO never gets here, so its goods are not moved a second time;
        // nor does a company that keeps no stock. In both cases x.Stock stays as constructed.
        DadosEstoque::TStockRequest r = StockOf(empresa, by.User);
        r.Document = x.Document;
        if (CampoTexto(h, "ENTRADA_SAIDA") == CadVendaRules::Valor::Entrada) {
            r.Mode = PurchaseStockMode(FlagsOf(h, empresa));
            r.Direction = CadVendaRules::Valor::Entrada;
            r.LogText = QStringLiteral("EXCLUSÃO COMPRA ") + by.ShownNumber;
        } else {
            // A sale differs only in its log text: Mode and Direction keep the request's defaults.
            r.LogText = QStringLiteral("EXCLUSÃO VENDA ") + by.ShownNumber;
        }
        x.Stock = r;
    }
    const QVariant unificando = h->FieldByName(QStringLiteral("COD_UNIFICANDO"))->Value();
    // Only a negative code asks for the merge to be undone: -5 does, while 0, 7 and null do not.
    // The null test comes first because toInt would turn a null into 0.
    x.UndoMerge = !unificando.isNull() && unificando.toInt() < 0;
    x.Merge = h->FieldByName(QStringLiteral("COD_UNIFICA"))->Value();
    return x;
}

} // namespace CadVendaExclusaoRules
