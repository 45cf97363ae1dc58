/*
 * Turns plain row values into what the console shows and hands on: cell colours, customer icons,
 * menu states and settlement totals. Nothing here reads the database or touches a widget; the
 * callers fill the small structs, and the only state kept is constant tables built on first use.
 * CellColour and BuildMenu both start from defaults and let later steps override earlier ones, so
 * the order of their statements is part of the rules. HandOverRefusal is the check to make before
 * HandOver, which adds up whatever rows it is given.
 */
#include "finance/receivables/cadConsultaReceberGridRules.h"

#include <cmath>

using rtl::Currency;
using rtl::TDateTime;

namespace ConsultaReceberGridRules {

namespace {
const QColor kPreto(Qt::black), kBranco(Qt::white), kVermelho(Qt::red), kMarinho(0, 0, 128);
bool Set(TDateTime d) { return d != 0; }
// Drops the time of day so that dates compare by calendar day: due today at 18:00 against a Hoje
// of 09:00 gives equal numbers, and the row already counts as due.
int Day(TDateTime d) { return static_cast<int>(std::floor(d)); }
} // namespace

// Picks the columns that the boleto and automatic-debit colours may fill; in the other columns
// such a row keeps its earlier colours.
bool IsIdentifying(TCelula c)
{
    switch (c) {
    case TCelula::DtVenda:
    case TCelula::Numero:
    case TCelula::OS:
    case TCelula::Parc:
    case TCelula::Total:
    case TCelula::Cliente:
    case TCelula::Fantasia: return true;
    default: return false;
    }
}

QColor CorExcluida() { return QColor(0xFF, 0xBF, 0xBF); }
QColor CorBaixada() { return QColor(0x00, 0x80, 0xFF); }
QColor CorReparcelamento() { return QColor(0xC7, 0xC7, 0xC7); }
QColor CorNaoRetiradas() { return QColor(Qt::yellow); }
QColor CorBoletoEmail() { return QColor(0x17, 0xFF, 0x17); }
QColor CorComBoleto() { return QColor(0x91, 0xFF, 0x91); }
// Has the same value as CorNfse, so the cell matters as well: this one fills the identifying
// cells, the other only DtVenda and Numero.
QColor CorDebAut() { return QColor(0x80, 0x00, 0xFF); }
// Serves two rules in CellColour: the VlRecebido cell of a partly received instalment, and the
// DtVenda background of a row with Recibo.
QColor CorRecebidoParcial() { return QColor(0xFF, 0xAC, 0x59); }
QColor CorAvulso() { return QColor(0x3F, 0xE0, 0xE9); }
QColor CorArquivadas() { return QColor(0xD7, 0xD7, 0x00); }
QColor CorReciboFiscal() { return QColor(0xD9, 0xF5, 0x12); }
QColor CorNfse() { return QColor(0x80, 0x00, 0xFF); }
QColor CorNotaEmitida() { return QColor(0x37, 0xFF, 0xFA); }

// Both colours start invalid, meaning the grid's own. A rule that assigns the whole of cor
// discards both earlier colours, while one that sets only Texto or Fundo keeps the other. An
// overdue, deleted and archived row goes red text, then black on CorExcluida, then black on
// CorArquivadas.
TCor CellColour(const TLinhaCor& r, TCelula c, const TContextoCor& ctx)
{
    TCor cor;
    const int hoje = Day(ctx.Hoje);
    const bool identifying = IsIdentifying(c);
    // The due date decides only while neither of the other two dates is set; due today already
    // turns red.
    if (!Set(r.DtProgramacao) && Set(r.DtVencimento) && Day(r.DtVencimento) <= hoje && !Set(r.DtVencCobranca))
        cor.Texto = kVermelho;
    // A programmed date takes the place of the due date: overdue since last week but programmed
    // for tomorrow does not turn red here.
    if (Set(r.DtProgramacao) && Day(r.DtProgramacao) <= hoje && !Set(r.DtVencCobranca)) cor.Texto = kVermelho;
    // A collection date silences both rules above and decides by itself, so one in the future
    // leaves the text uncoloured at this point.
    if (Set(r.DtVencCobranca) && Day(r.DtVencCobranca) <= hoje) cor.Texto = kVermelho;
    if (r.Excluida) cor = {kPreto, CorExcluida()};
    // Clears the text colour again, including the red from a collection date and the black of a
    // deleted row, whose background stays.
    if (Set(r.DtProgramacao) && Day(r.DtProgramacao) > hoje) cor.Texto = QColor();
    if (r.Baixada) cor.Texto = CorBaixada();
    if (r.Reparcelada) cor.Fundo = CorReparcelamento();
    if (ctx.CacambasOuLocacoes && r.OrcamentoNaoRetirado) cor.Fundo = CorNaoRetiradas();
    // Replaces text and background together, so an overdue row with a boleto loses its red in the
    // identifying cells and still shows it in the others.
    if (r.ComBoleto && identifying && !ctx.Selecionada)
        cor = {kPreto, r.BoletoEnviadoEmail ? CorBoletoEmail() : CorComBoleto()};
    if (r.DebitoAutomatico && identifying) cor = {kPreto, CorDebAut()};
    // Marks money received on an instalment that is still open: 40.00 received gives black on
    // orange, while a settled row keeps its own text colour.
    if (c == TCelula::VlRecebido && !r.Baixada && r.VlRecebido != Currency()) cor = {kPreto, CorRecebidoParcial()};
    if (c == TCelula::Fixa || c == TCelula::Obs) cor.Texto = kBranco;
    if (c == TCelula::Fantasia && r.Avulsa) cor.Fundo = CorAvulso();
    if (r.Arquivada) cor.Fundo = CorArquivadas();
    // Wipes out the result of all the rules above. Black marks a focused cell or a grid with the
    // focus, navy a selection in a grid without it. The rules below come after it on purpose: they
    // must still show on a selected row.
    if (ctx.Selecionada || ctx.Focada) cor = {kBranco, (ctx.Focada || ctx.GradeComFoco) ? kPreto : kMarinho};
    // Only the background changes, so on a selected row the white text stays. With both receipts
    // the fiscal one wins, being applied second.
    if (c == TCelula::DtVenda && r.Recibo) cor.Fundo = CorRecebidoParcial();
    if (c == TCelula::DtVenda && r.ReciboFiscal) cor.Fundo = CorReciboFiscal();
    // The sale date cell needs only the invoice, the number cell also its file. The text becomes
    // black here even on a selected row.
    if (r.Nfse && (c == TCelula::DtVenda || (c == TCelula::Numero && r.NfseArquivo))) cor = {kPreto, CorNfse()};
    // Comes after the NFS-e rule, so in the Numero cell an issued note's background replaces the
    // NFS-e one.
    if (c == TCelula::Numero && r.NotaEmitida) cor.Fundo = CorNotaEmitida();
    return cor;
}

TIcones Icons(int parcela, int totalParcelas, bool temHistorico, bool instalacaoPublica, bool comBoleto, bool publicado,
              bool publicadoPago, bool baixada)
{
    TIcones i;
    // Marks the last of several instalments: 3 of 3 is marked, 1 of 1 is not.
    i.UltimaParcela = parcela == totalParcelas && parcela > 1;
    i.Historico = temHistorico;
    // Without both conditions Publicacao stays Nenhuma, for which PublishingColour gives an
    // invalid colour.
    if (instalacaoPublica && comBoleto) {
        // Settled here but not published as paid, or the reverse, is a divergence whatever
        // `publicado` says; that flag counts only when the two agree.
        if (baixada != publicadoPago && (baixada || publicadoPago)) i.Publicacao = TPublicacao::Divergente;
        else i.Publicacao = publicado ? TPublicacao::Publicado : TPublicacao::NaoPublicado;
    }
    return i;
}

QColor PublishingColour(TPublicacao p)
{
    switch (p) {
    case TPublicacao::Publicado: return CorComBoleto();
    case TPublicacao::NaoPublicado: return QColor(0xFF, 0x88, 0x88);
    case TPublicacao::Divergente: return QColor(Qt::red);
    default: return QColor();
    }
}

// ---- Row menu ----------------------------------------------------------------------------------

const QStringList& ColumnToggles()
{
    // These texts are also the keys under which BuildMenu stores the toggles, so a changed caption
    // changes the key to look up.
    static const QStringList k = {"Dt. Venda",      "N.F.",           "Parcela",          "Cliente",
                                  "Dt. Vencimento", "Dt. Pagamento",  "Vlr.Parcela",      "Descrição",
                                  "Vlr.Juros",      "Vlr.Desconto",   "Vlr.Rec.Dinheiro", "Vlr.Rec.Banco",
                                  "Vlr.Rec.Cheque", "Troco Dinheiro", "Troco Banco",      "Troco Cheque"};
    return k;
}

namespace {
// Entries whose screens come with other subsystems or later work: disabled until the screen
// that carries them is registered with the main window.
const QMap<QString, QString>& RequiredScreens()
{
    // Keys are the captions with their "&" in place; a key that differs by one character no longer
    // holds its entry back. Several entries may wait for the same screen, as the five of
    // "TcadBoletoF" do.
    static const QMap<QString, QString> k = {
        {"&Baixar Parcela", "TcadBaixaReceberF"},
        {"* Visualizar Cheques *", "TcadChequesF"},
        {"&Data Venda", "TcadAlteraDataBancoF"},
        {"Data &Baixa", "TcadAlteraDataBancoF"},
        {"&Valor", "TcadValorReceberF"},
        {"Gerar Bo&leto", "TcadBoletoF"},
        {"Desfazer B&oleto", "TcadBoletoF"},
        {"Não gerar remessa", "TcadBoletoF"},
        {"Informar Nº Manualmente", "TcadBoletoF"},
        {"Reimprimir Boleto", "TcadBoletoF"},
        {"Boleto p/ Administrador", "TcadBoletoPublicaF"},
        {"Enviar (Atualizar)", "TcadBoletoPublicaF"},
        {"Remover", "TcadBoletoPublicaF"},
        {"Imprimir Capa", "TrelCarneF"},
        {"Colocar Parcela no Débito Aut.", "TcadDebitoAutomaticoF"},
        {"Retirar Parcela do Débito Aut.", "TcadDebitoAutomaticoF"},
        {"&Histórico de Cobrança", "TcadHistoricoCobrancaF"},
        // Sending and printing wait for the NFS-e area's hand-over.
        {"Gerar NFS-e", kNfseEnvia},
        {"Imprimir NFS-e", kNfseImprime},
        {"Copiar email", "TcadValorReceberF"},
    };
    return k;
}
} // namespace

// An entry that is not in the table gives an empty string, as value() neither fails nor inserts.
QString RequiredScreen(const QString& entry) { return RequiredScreens().value(entry); }

// Entries start enabled and visible. The row's state then switches them, the click position swaps
// titles for items, and the check against Telas comes last, where it only disables: a right
// granted by the row cannot bring back an entry whose screen is not registered.
QMap<QString, TEntrada> BuildMenu(const TContextoMenu& m)
{
    static const QStringList kTodas = {"&Ver Cadastro",
                                       "Nova Venda",
                                       "* Visualizar Cheques *",
                                       "Recibo",
                                       "&Imprimir Recibo Normal",
                                       "Imprimir Recibo &Fiscal",
                                       "I&mprimir Recibo 1 a 1",
                                       "&Desfazer Recibo Normal",
                                       "D&esfazer Recibo Fiscal",
                                       "Alterar",
                                       "&Data Venda",
                                       "Data &Baixa",
                                       "Descrição",
                                       "&Valor",
                                       "V&encimento",
                                       "Nº V&enda",
                                       "Nº &OS",
                                       "&Grupo",
                                       "&Baixar Parcela",
                                       "&Desfazer Recebimentos",
                                       "&Excluir",
                                       "Arquivar Conta (Guardar)",
                                       "Boleto",
                                       "Gerar Bo&leto",
                                       "Desfazer B&oleto",
                                       "Não gerar remessa",
                                       "Informar Nº Manualmente",
                                       "Imprimir Capa",
                                       "Reimprimir Boleto",
                                       "Boleto p/ Administrador",
                                       "Enviar (Atualizar)",
                                       "Remover",
                                       "Débito Automático",
                                       "Colocar Parcela no Débito Aut.",
                                       "Retirar Parcela do Débito Aut.",
                                       "Reparcelamento",
                                       "Re&parcelamento",
                                       "Desfa&zer Reparcelamento",
                                       "Carnê / Promissória",
                                       "Imprimir &Carnê",
                                       "I&mprimir Promissória",
                                       "&Tipo de Cobrança",
                                       "&Histórico de Cobrança",
                                       "NFS-e / NF-e",
                                       "Gerar NFS-e",
                                       "Imprimir NFS-e",
                                       "Desfazer NFS-e",
                                       "Informar NFS-e",
                                       "Desfazer NFS-e 2",
                                       "Tirar Vlr. NFS-e",
                                       "Desfazer Vlr. NFS-e",
                                       "Copiar email"};
    QMap<QString, TEntrada> e;
    // Two entries read "Desfazer NFS-e", so one carries the key "Desfazer NFS-e 2" and only its
    // caption drops the suffix.
    for (const QString& k : kTodas)
        e[k].Caption = k == QLatin1String("Desfazer NFS-e 2") ? QStringLiteral("Desfazer NFS-e") : k;
    for (const QString& k : ColumnToggles()) {
        e[k].Caption = k;
        e[k].Visible = false;
    }
    // The map's operator[] creates a missing key, so a misspelt name would add an entry with an
    // empty caption instead of failing.
    auto en = [&](const QString& k, bool on) { e[k].Enabled = on; };
    const bool rows = m.Linhas > 0;

    // The cheques of the row.
    en("* Visualizar Cheques *", m.ComCheque);
    // No row, or a deleted one: nothing to act on.
    static const QStringList kBlock = {"Alterar",
                                       "&Baixar Parcela",
                                       "&Desfazer Recebimentos",
                                       "&Excluir",
                                       "Arquivar Conta (Guardar)",
                                       "Recibo",
                                       "Boleto",
                                       "Débito Automático",
                                       "Reparcelamento",
                                       "Carnê / Promissória",
                                       "&Tipo de Cobrança",
                                       "&Histórico de Cobrança",
                                       "NFS-e / NF-e",
                                       "Copiar email"};
    // Entries outside kBlock are not touched by this, so "Nova Venda" stays enabled with an empty
    // listing.
    const bool blocked = !rows || m.Excluida;
    for (const QString& k : kBlock) en(k, !blocked);
    // Skipped for a blocked row, because the rules inside would enable again what has just been
    // disabled.
    if (!blocked) {
        // Without the right to delete receivables, the undoing items are locked.
        if (!m.ExcluirReceber) {
            // The padlock is separate from Enabled: a locked entry can still be enabled, and the
            // user of the map must look at both.
            for (const char* k : {"&Desfazer Recibo Normal", "&Desfazer Recebimentos", "&Tipo de Cobrança"})
                e[QString::fromUtf8(k)].Cadeado = true;
            // The supervisor's unlocking lifts the padlock of "Alterar" alone; the three entries
            // above stay locked.
            e["Alterar"].Cadeado = !m.AlterarDestravado;
        }
        // What any row allows, and the NFS-e items by whether the row has one.
        for (const char* k : {"Débito Automático", "&Data Venda", "Copiar email", "&Valor"})
            en(QString::fromUtf8(k), rows);
        en("Data &Baixa", rows && m.ComRecto);
        // Issuing is offered only without an invoice file, printing and undoing only with one.
        en("Gerar NFS-e", rows && !m.ArquivoNfse);
        en("Imprimir NFS-e", rows && m.ArquivoNfse);
        en("Desfazer NFS-e", rows && m.ArquivoNfse);
        // Only the caption changes; the key remains "Arquivar Conta (Guardar)" in both states.
        e["Arquivar Conta (Guardar)"].Caption =
            m.Arquivada ? QStringLiteral("Desarquivar Conta") : QStringLiteral("Arquivar Conta (Guardar)");
        // The collection history, where enabled.
        en("&Histórico de Cobrança", m.HistoricoHabilitado);
        // Settling an open instalment, with the right to.
        en("&Baixar Parcela", !m.Baixada && m.BaixarReceber);
        for (const char* k :
             {"V&encimento", "&Ver Cadastro", "Re&parcelamento", "&Desfazer Recebimentos", "&Imprimir Recibo Normal"})
            en(QString::fromUtf8(k), rows);
        en("Desfa&zer Reparcelamento", m.Reparcelada);
    }
    // Over the titles: their columns instead of the instalment's items.
    for (const char* k :
         {"V&encimento", "&Baixar Parcela", "&Desfazer Recebimentos", "&Excluir", "&Imprimir Recibo Normal"})
        e[QString::fromUtf8(k)].Visible = !m.SobreTitulos;
    for (const QString& k : ColumnToggles()) e[k].Visible = m.SobreTitulos;

    // Screens that are not there yet.
    for (auto it = RequiredScreens().cbegin(); it != RequiredScreens().cend(); ++it)
        if (!m.Telas.contains(it.value())) e[it.key()].Enabled = false;
    return e;
}

// ---- Hand-over to the settlement ----------------------------------------------------------------

QString HandOverRefusal(const QList<TLinhaBaixa>& rows)
{
    // One settled row is enough to refuse the whole selection. An empty result means no objection,
    // which is also the answer for an empty list.
    for (const TLinhaBaixa& r : rows)
        if (r.Baixada) return QStringLiteral("Multiplos não pode conter parcelas recebidas!");
    return {};
}

// Adds the rows up in Currency's raw integer units, so the money sums themselves carry no
// floating-point error. Baixada is not looked at here.
TRepasse HandOver(const QList<TLinhaBaixa>& rows, TDateTime hoje, int diasCarencia, bool jurosAoMes)
{
    TRepasse t;
    // Starts true only when there are rows, so an empty selection does not pass for one where all
    // have a boleto.
    t.TodosComBoleto = !rows.isEmpty();
    const int today = Day(hoje);
    for (const TLinhaBaixa& r : rows) {
        // The discount is added back to the remaining value and the receipts are taken off: 100.00
        // remaining, 10.00 discount and 30.00 in cash give 80.00, added as 800000. Card receipts
        // and change are not part of this sum.
        const Currency base = r.Restante + r.VlDesconto - r.RecDinheiro - r.RecCheque - r.RecBanco - r.RecDeposito -
                              r.RecBoleto - r.RecCredcli;
        t.Base += base.Raw();
        // Change is taken off what was received: 120.00 in cash with 20.00 change counts as
        // 100.00.
        const Currency recebido = r.RecDinheiro + r.RecBanco + r.CartaoCredito + r.RecBoleto + r.RecCredcli +
                                  r.RecDeposito + r.RecCheque - r.TrocoDinheiro - r.TrocoCheque - r.TrocoCredito;
        t.Recebido += recebido.Raw();
        if (r.DtVencimento != 0) {
            // With a grace of 3 days, an instalment due 10 days ago is 7 days late. One still
            // within the grace adds nothing rather than reducing the total, and the days of
            // several rows add up: 7 and 5 give 12.
            const int atraso = today - diasCarencia - Day(r.DtVencimento);
            if (atraso > 0) t.DiasAtraso += atraso;
        }
        // Each row is rounded before it is added, so the total matches the rounded rows: 1.234
        // twice gives 2.46, not 2.47. Without jurosAoMes the interest stays 0.
        if (jurosAoMes) t.Juros += Currency(rtl::RoundCents(r.Juros)).Raw();
        if (r.VlDesconto > Currency()) t.Descontos += r.VlDesconto.Raw();
        // A discount tied to the boleto is lost from the day after the due date, without any
        // grace. A lost 5.00 stands in both sums, so Desconto() leaves it out; due today, it still
        // counts.
        if (r.BoletoDesconto && r.DtVencimento != 0 && Day(r.DtVencimento) < today)
            t.DescontosPerdidos += r.VlDesconto.Raw();
        // Instalments 3 and 12 give "03, 12, "; the separator also follows the last one, here and
        // in Vendas.
        t.Parcelas += QStringLiteral("%1, ").arg(r.Parcela, 2, 10, QLatin1Char('0'));
        t.Vendas += r.Nf + QStringLiteral(", ");
        t.TodosComBoleto = t.TodosComBoleto && r.ComBoleto;
    }
    // The limit applies to the total, so a negative row first offsets the positive ones.
    if (t.Juros < 0) t.Juros = 0;
    return t;
}

// Dinheiro has no preset and gives an empty string.
QString PresetMode(TMeioPagamento m)
{
    switch (m) {
    case TMeioPagamento::Cartao: return QStringLiteral("cartao");
    case TMeioPagamento::Cheque: return QStringLiteral("cheque");
    default: return QString();
    }
}

} // namespace ConsultaReceberGridRules
