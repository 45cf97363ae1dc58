/*
 * Loads one rental item into texts, checks what is typed against them, writes the differences and
 * reads back its history. Carrega fills a TCarga from the browser row and four queries, keeping
 * copies of some loaded texts; these return inside TEstadoOk, and Grava compares the typed texts
 * with them to decide what to write. Grava also logs the texts from before the change, which LeLog
 * reads newest first and TVersoes steps through as numbered versions. Writing and reading the log
 * both go through ColunaLog, so the column table and the TCampo order must stay in step.
 */
#include "services/stays/cadInformacoesRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "services/stays/SaleDocumentRentalDetails.h"

#include <QRegularExpression>

#include <utility>

namespace cadInformacoesRules {

namespace {

// An empty text goes to the log as a typed null; LeLog turns a null back into an empty text, so
// the round trip shows the same field.
QVariant InfoNullText(const QString& s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

// The lenient reading of an amount: a text that does not read counts as zero. Grava therefore
// calls the strict ValorDigitado first when the agreed value has changed, and only then relies on
// this one.
rtl::Currency InfoNumero(const QString& texto)
{
    rtl::Currency c;
    return rtl::TryStrToCurr(FuncoesU::NumericChars(texto), c) ? c : rtl::Currency();
}

// Keeps "no number" apart from 0, so each caller can choose: a null in the log, a default of 0, or
// a refusal.
std::optional<int> InfoInteiro(const QString& texto)
{
    bool ok = false;
    const int v = FuncoesU::NumericChars(texto).toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Indexed by the numeric value of TCampo, so the order must follow the enum exactly:
// TCampo::Endereco is 3 and finds VENDAITEM_LOCALENTREGA. A field added to the middle of only one
// of them would shift the log column of every field after it.
const std::array<const char*, kCampos> kInfoColunas{"NOME_RAZAO",
                                                    "FANTASIA",
                                                    "EMAIL",
                                                    "VENDAITEM_LOCALENTREGA",
                                                    "VENDAITEM_BAIRROENTREGA",
                                                    "VENDAITEM_CEP",
                                                    "VENDAITEM_FALARCOM",
                                                    "VENDAITEM_TELEFONE",
                                                    "VENDAITEM_TELEFONE2",
                                                    "VENDAITEM_OBSERVACAO",
                                                    "OBSERVACAO",
                                                    "VENDAITEM_TIPO_RETIRADA",
                                                    "VENDAITEM_TAMANHO",
                                                    "VENDAITEM_VLANTERIOR",
                                                    "VENDAITEM_DIASLOCACAO",
                                                    "DIARIASCOBRADAS",
                                                    "VL_VENDIDO"};

// The fields whose red border makes OK log (the fantasy name and the current value are read-only).
const std::array<TCampo, 15> kInfoRegistrados{
    TCampo::Nome,       TCampo::VlCombinado, TCampo::Dias,     TCampo::Bairro,    TCampo::Email,
    TCampo::Endereco,   TCampo::Cep,         TCampo::FalarCom, TCampo::Telefone1, TCampo::Telefone2,
    TCampo::ObsLocacao, TCampo::ObsCliente,  TCampo::Tipo,     TCampo::Tamanho,   TCampo::DiasExtra};

// The match is exact, case included; a stored value outside the list is shown as empty.
QString InfoUmDe(const QString& valor, const QStringList& lista) { return lista.contains(valor) ? valor : QString(); }

} // namespace

const QStringList& Tipos()
{
    static const QStringList t{QStringLiteral("ENT"), QStringLiteral("TRC"), QStringLiteral("RET")};
    return t;
}

const QStringList& Tamanhos()
{
    static const QStringList t{QStringLiteral("P"),   QStringLiteral("M"),   QStringLiteral("G"),
                               QStringLiteral("G20"), QStringLiteral("G25"), QStringLiteral("G39"),
                               QStringLiteral("BAG")};
    return t;
}

// There is no bounds check: c must be one of the kCampos enum values.
QString ColunaLog(TCampo c) { return QString::fromLatin1(kInfoColunas[size_t(c)]); }

// With "7" agreed days, no charged days and a quantity of 10 the result is "3"; a quantity of 5
// gives "0", and 9.8 is cut to 9 and gives "2".
QString DiasExtra(const QString& diasLocacao, const QVariant& diariasCobradas, const QVariant& qtde)
{
    if (diasLocacao.contains(QLatin1Char(' '))) return QString();
    // Charged days win over the calculation even when they are 0, so a stored 0 shows "0" and the
    // quantity is not looked at.
    if (!diariasCobradas.isNull() && !diariasCobradas.toString().isEmpty())
        return QString::number(diariasCobradas.toInt());
    if (qtde.isNull() || qtde.toString().isEmpty()) return QString();
    // Agreed days that do not read as a number count as 0 here, which makes the whole quantity
    // extra.
    const int extra = int(qtde.toDouble()) - diasLocacao.toInt();
    return QString::number(extra < 0 ? 0 : extra);
}

// For a current value of 100, groups of 60 and 50 give 100, a single group of 40 gives 40, and a
// total of 0 with one group marked received gives 100.
rtl::Currency ValorPago(const std::vector<TGrupoRecebido>& grupos, rtl::Currency vendido)
{
    rtl::Currency soma;
    bool recebida = false;
    for (const TGrupoRecebido& g : grupos) {
        soma = soma + g.Soma;
        recebida = recebida || g.Recebida;
    }
    if (soma > vendido) return vendido;
    // The total over all groups must be zero for this rule; a received group without an amount
    // adds nothing once another group has brought money in.
    if (soma == rtl::Currency() && recebida) return vendido;
    return soma;
}

// Only the completely blank mask counts as empty; a partly filled one is taken as the item's own
// phone.
QString Telefone(const QString& item, const QString& cliente)
{
    return item.isEmpty() || item == kTelefoneVazio ? cliente : item;
}

QString FormataValor(rtl::Currency v) { return rtl::FormatCurr(QStringLiteral("########0.00"), v); }

QString FormataDia(const QDateTime& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy HH:mm")) : QString();
}

// Only reads. The item's own values come first and the customer's fill the gaps in the postal code
// and the phones, so the customer query has to run before those fields are set. The "as loaded"
// copies come last, when the texts have their final form.
TCarga Carrega(TDatabase& db, const TLinhaNavegador& l, const QDateTime& agora)
{
    TCarga c;
    c.CarregadoEm = agora;
    TDetalhes& d = c.Campos;
    c.Container = !l.ProdTamanho.isEmpty();
    // Extra days are locked only when both hold: the row has no end and BoOrcamento is "S".
    c.ExtraHabilitado = !(l.Fim.isEmpty() && l.BoOrcamento == QLatin1String("S"));
    d[TCampo::DiasExtra] = DiasExtra(l.DiasLocacao, l.DiariasCobradas, l.Qtde);

    TQuery cli(&db);
    cli.SQL.SetText(QStringLiteral("SELECT EMAIL, OBSERVACAO, CEP_RESIDENCIAL, TELEFONE_RESIDENCIAL, CELULAR FROM "
                                   "CLIENTES WHERE COD_CLIENTE = :pCliente"));
    cli.ParamByName(QStringLiteral("pCliente")).SetValue(l.Cliente);
    cli.Open();
    const bool temCliente = !cli.IsEmpty();
    // A customer that is not found gives empty texts, without touching a field of an empty result.
    const auto deCliente = [&](const char* col) {
        return temCliente ? cli.FieldByName(QString::fromLatin1(col))->AsString() : QString();
    };
    d[TCampo::Nome] = l.NomeRazao;
    d[TCampo::Email] = deCliente("EMAIL");
    d[TCampo::ObsCliente] = deCliente("OBSERVACAO");
    d[TCampo::Dias] = l.DiasLocacao;

    // The description and days of the plan come through one line of the sale, chosen by the sale
    // number alone, while PgtoCodigo further down is read from this very item. Grava uses both
    // when it looks for the plan code.
    TQuery plano(&db);
    plano.SQL.SetText(QStringLiteral("select pgto_desc, pgto_dias, pgto_combinado from cad_pgto "
                                     "where cad_pgto.pgto_codigo=(select first 1 vendaitem.pgto_codigo from "
                                     "vendaitem where vendaitem.nota_fiscal=:pNotafiscal)"));
    plano.ParamByName(QStringLiteral("pNotafiscal")).SetValue(l.Referencia);
    plano.Open();
    if (!plano.IsEmpty()) {
        c.FormaPgto = plano.FieldByName(QStringLiteral("PGTO_DESC"))->AsString();
        c.DiasPgto = plano.FieldByName(QStringLiteral("PGTO_DIAS"))->AsString();
    }
    c.Combinado = !plano.IsEmpty() && plano.FieldByName(QStringLiteral("PGTO_COMBINADO"))->AsString() == "S"
                      ? QStringLiteral("SIM")
                      : QStringLiteral("NÃO");

    // Every amount is wrapped in COALESCE because one null would make the whole sum of its row
    // null. Change given back is subtracted, so the groups hold net receipts, one group for each
    // distinct BO_RECEBIDA.
    TQuery rec(&db);
    rec.SQL.SetText(QStringLiteral(
        "SELECT BO_RECEBIDA, SUM(COALESCE(VL_REC_DINHEIRO, 0) + COALESCE(VL_REC_CHEQUE, 0) + "
        "COALESCE(VL_REC_BANCO, 0) + COALESCE(VL_REC_BOLETO, 0) + COALESCE(VL_REC_DEPOSITO, 0) + "
        "COALESCE(VL_REC_CREDCLI, 0) + COALESCE(VL_CARTAO_CREDITO, 0) - COALESCE(VL_TROCO_DINHEIRO, 0) - "
        "COALESCE(VL_TROCO_CHEQUE, 0) - COALESCE(VL_TROCO_BANCO, 0) - COALESCE(VL_TROCO_CREDITO, 0)) AS SOMA "
        "FROM RECEBER WHERE NOTA_FISCAL = :pNota AND COD_VENDAITEM = :pItem GROUP BY BO_RECEBIDA"));
    rec.ParamByName(QStringLiteral("pNota")).SetValue(l.Referencia);
    rec.ParamByName(QStringLiteral("pItem")).SetValue(l.Item);
    rec.Open();
    std::vector<TGrupoRecebido> grupos;
    for (; !rec.Eof(); rec.Next())
        grupos.push_back({rec.FieldByName(QStringLiteral("BO_RECEBIDA"))->AsString() == "S",
                          rtl::Currency(rec.FieldByName(QStringLiteral("SOMA"))->AsFloat())});
    c.ValorPago = FormataValor(ValorPago(grupos, l.VlVendido));

    d[TCampo::Fantasia] = l.Fantasia;
    d[TCampo::Endereco] = l.LocalEntrega;
    d[TCampo::Bairro] = l.BairroEntrega;
    c.BairroConhecido = !l.BairroCodigo.isEmpty();
    d[TCampo::Cep] = l.Cep.isEmpty() ? deCliente("CEP_RESIDENCIAL") : l.Cep;
    d[TCampo::ObsLocacao] = l.Observacao;
    d[TCampo::FalarCom] = l.FalarCom;
    d[TCampo::Telefone1] = Telefone(l.Telefone, deCliente("TELEFONE_RESIDENCIAL"));
    d[TCampo::Telefone2] = Telefone(l.Telefone2, deCliente("CELULAR"));
    c.CriadoPor = l.Login;
    c.Dia = FormataDia(l.DtLcto);
    d[TCampo::ValorAtual] = FormataValor(l.VlVendido);

    TQuery item(&db);
    item.SQL.SetText(
        QStringLiteral("SELECT VENDAITEM_TAMANHO, VENDAITEM_VLANTERIOR, VENDAITEM_TIPO_RETIRADA, "
                       "PGTO_CODIGO FROM VENDAITEM WHERE NOTA_FISCAL = :pNota AND COD_VENDAITEM = :pItem"));
    item.ParamByName(QStringLiteral("pNota")).SetValue(l.Referencia);
    item.ParamByName(QStringLiteral("pItem")).SetValue(l.Item);
    item.Open();
    // Without an item row the size and type stay empty and the stored agreed value stays zero,
    // which also means DescontoRecusado has no base and refuses nothing.
    if (!item.IsEmpty()) {
        d[TCampo::Tamanho] = InfoUmDe(item.FieldByName(QStringLiteral("VENDAITEM_TAMANHO"))->AsString(), Tamanhos());
        d[TCampo::Tipo] = InfoUmDe(item.FieldByName(QStringLiteral("VENDAITEM_TIPO_RETIRADA"))->AsString(), Tipos());
        c.VlAnteriorGuardado = rtl::Currency(item.FieldByName(QStringLiteral("VENDAITEM_VLANTERIOR"))->AsFloat());
        if (!item.FieldByName(QStringLiteral("PGTO_CODIGO"))->IsNull())
            c.PgtoCodigo = item.FieldByName(QStringLiteral("PGTO_CODIGO"))->AsInteger();
    }
    d[TCampo::VlCombinado] = FormataValor(c.VlAnteriorGuardado);
    c.CacambaEntregue = l.Servico + QStringLiteral(" - ") + l.ProdTamanho;

    // Taken after formatting, because Grava compares text with text: the same amount typed in
    // another form counts as a change.
    c.VlCombinadoCarregado = d[TCampo::VlCombinado];
    c.DiasExtraCarregado = d[TCampo::DiasExtra];
    c.DiasCarregado = d[TCampo::Dias];
    c.ObsCarregada = d[TCampo::ObsLocacao];
    bool ok = false;
    // An empty or unreadable code becomes -1, "none chosen"; Grava passes on a code only from 1
    // upwards.
    const int bairro = l.BairroCodigo.toInt(&ok);
    c.BairroEscolhido = ok ? bairro : -1;
    return c;
}

// With "portão azul" loaded, "portão azul, tocar" passes and "portão" asks for the password. The
// space put in front lets a loaded text that began with one space still match after that space was
// lost. Empty loaded remarks never ask.
bool ObservacaoPedeSenha(const QString& carregada, const QString& atual)
{
    return !carregada.isEmpty() && !(QStringLiteral(" ") + atual).contains(carregada);
}

// All three conditions are needed: a maximum discount of 100 or more, or a supervisor, skips the
// password whatever the flag says.
bool PedeSenha(bool flag, bool supervisor, double descontoMaximo)
{
    return flag && !supervisor && descontoMaximo < 100;
}

// Stored 200 and typed 150 is a discount of 50 * 100 / 200 = 25 percent: refused at a maximum of
// 20, accepted at 25, since the limit itself is allowed. A value typed above the stored one gives
// a negative discount.
std::optional<QString> DescontoRecusado(rtl::Currency guardado, rtl::Currency digitado, double maximo)
{
    // Also keeps the division below away from zero.
    if (!(guardado > rtl::Currency())) return std::nullopt;
    const double desconto = (guardado - digitado).ToDouble() * 100.0 / guardado.ToDouble();
    if (desconto <= maximo) return std::nullopt;
    return QStringLiteral("O desconto máximo é de ") + QString::number(maximo) + QStringLiteral("% !");
}

rtl::Currency ValorDigitado(const QString& texto)
{
    rtl::Currency c;
    if (!rtl::TryStrToCurr(FuncoesU::NumericChars(texto), c))
        throw rtl::EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
    return c;
}

// Blanks alone count as empty. The number is written back in plain form, so " 07 " becomes "7".
QString DiasAoSair(const QString& texto)
{
    if (texto.trimmed().isEmpty()) return QStringLiteral("1");
    return QString::number(rtl::StrToInt(texto.trimmed()));
}

// An untouched mask has no digits and becomes empty instead of being kept as punctuation.
QString CepAoSair(const QString& texto)
{
    QString digitos = texto;
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return digitos.isEmpty() ? QString() : FuncoesU::FormatCep(digitos);
}

// Street "Rua A", number 10, neighbourhood "Centro" and reference "Praça" give "Rua A, 10 - Centro
// - Praça"; without a number it reads "Rua A, S/N - Centro - Praça". The e-mail and the customer
// remarks are not replaced, which is why Grava does not write them after a search.
void PreencheDoCliente(TDetalhes& d, const TClienteBusca& c)
{
    d[TCampo::Nome] = c.NomeRazao;
    d[TCampo::Fantasia] = c.Fantasia;
    QString endereco = c.Endereco;
    if (!c.Numero.isEmpty()) endereco += QStringLiteral(", ") + c.Numero;
    else if (!endereco.isEmpty()) endereco += QStringLiteral(", S/N");
    if (!endereco.isEmpty())
        endereco += QStringLiteral(" - ") + (c.BairroNome.isEmpty() ? c.BairroResidencial : c.BairroNome);
    if (!c.Referencia.isEmpty()) endereco += QStringLiteral(" - ") + c.Referencia;
    d[TCampo::Endereco] = endereco;
    // A customer without a postal code leaves the one already on the screen.
    if (!c.Cep.isEmpty()) d[TCampo::Cep] = c.Cep;
    // The mobile phone takes first place when there is one; otherwise the home phone moves up and
    // the second field is emptied.
    if (!c.Celular.isEmpty()) {
        d[TCampo::Telefone1] = c.Celular;
        d[TCampo::Telefone2] = c.TelefoneResidencial;
    } else {
        d[TCampo::Telefone1] = c.TelefoneResidencial;
        d[TCampo::Telefone2] = c.Celular;
    }
}

// The left join keeps customers without a registered neighbourhood; their BAIRRO_NOME is null and
// PreencheDoCliente falls back to the residential one. "order by 2" sorts by nome_razao through
// its position, so a column added before it would change the sort.
QString BuscaClientesSql()
{
    return QStringLiteral(
        "select clientes.cod_cliente,clientes.nome_razao,clientes.fantasia,clientes.cep_residencial,"
        "clientes.endereco_residencial,clientes.nr_residencial,clientes.referencia_residencial,"
        "clientes.bairro_residencial,clientes.telefone_residencial,clientes.celular,clientes.cpf_cnpj,cad_bairro."
        "bairro_codigo,cad_bairro.bairro_nome from clientes "
        "left join cad_bairro on (cad_bairro.bairro_codigo=clientes.bairro_codigo) "
        "where (udf_CollateBr(clientes.nome_razao) like udf_CollateBr(:pRazao) "
        "or clientes.nome_razao like :pRazao or udf_CollateBr(clientes.fantasia) like udf_CollateBr(:pFantasia) or "
        "clientes.fantasia like :pFantasia) "
        "and cli_status='ATIVO' and cli_cli_sn='S' order by 2");
}

// "silva" becomes "silva%", or "%silva%" with contem. An empty text leaves only wildcards and
// matches every name that is not null.
QString BuscaClientesParametro(const QString& texto, bool contem)
{
    return (contem ? QStringLiteral("%") : QString()) + texto + QStringLiteral("%");
}

std::vector<TClienteBusca> BuscaClientes(TDatabase& db, const QString& texto, bool contem)
{
    TQuery q(&db);
    q.SQL.SetText(BuscaClientesSql());
    const QString p = BuscaClientesParametro(texto, contem);
    q.ParamByName(QStringLiteral("pRazao")).SetValue(p);
    q.ParamByName(QStringLiteral("pFantasia")).SetValue(p);
    q.Open();
    std::vector<TClienteBusca> out;
    // Nulls become empty texts, which the isEmpty tests in PreencheDoCliente depend on.
    const auto t = [&q](const char* c) {
        TField* f = q.FieldByName(QString::fromLatin1(c));
        return f->IsNull() ? QString() : f->AsString();
    };
    for (; !q.Eof(); q.Next()) {
        TClienteBusca c;
        c.Codigo = q.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
        c.NomeRazao = t("NOME_RAZAO");
        c.Fantasia = t("FANTASIA");
        c.Cep = t("CEP_RESIDENCIAL");
        c.Endereco = t("ENDERECO_RESIDENCIAL");
        c.Numero = t("NR_RESIDENCIAL");
        c.Referencia = t("REFERENCIA_RESIDENCIAL");
        c.BairroResidencial = t("BAIRRO_RESIDENCIAL");
        c.BairroNome = t("BAIRRO_NOME");
        c.TelefoneResidencial = t("TELEFONE_RESIDENCIAL");
        c.Celular = t("CELULAR");
        c.CpfCnpj = t("CPF_CNPJ");
        out.push_back(std::move(c));
    }
    return out;
}

// Works in a fixed order: decide whether anything changed, refuse unreadable input, then open the
// transaction, write the customer, the item, the receivables and the log, and commit. The flags in
// the result tell the caller what to refresh.
TResultadoOk Grava(TDatabase& db, const TEstadoOk& e)
{
    TResultadoOk r;
    const auto vermelho = [&](TCampo c) { return e.Vermelhos.count(c) > 0; };
    bool algum = false;
    for (TCampo c : kInfoRegistrados) algum = algum || vermelho(c);
    // A neighbourhood picked for a row that had none counts as a change of "Bairro".
    const bool bairroNovo = e.Linha.BairroCodigo == QLatin1String("0") && e.BairroEscolhido > 0;
    // Leaves before the transaction with all three result flags false.
    if (!algum && !bairroNovo && !e.PlanoAlterado) return r;

    const TLinhaNavegador& l = e.Linha;
    const TDetalhes& a = e.Atual;
    const TCarga& c = e.Carga;
    // A typed value or day count that does not read is refused, never stored as 0.
    if (a[TCampo::VlCombinado] != c.VlCombinadoCarregado) (void)ValorDigitado(a[TCampo::VlCombinado]);
    if (a[TCampo::Dias] != c.DiasCarregado && c.Container && !InfoInteiro(a[TCampo::Dias]))
        (void)rtl::StrToInt(a[TCampo::Dias].trimmed());
    // An exception between here and Commit leaves the guard uncommitted, so new writes belong
    // between the two and input checks belong above.
    TTransactionGuard guard(&db, QStringLiteral("cadInformacoes"));

    const int cliente = e.ClienteBusca.value_or(l.Cliente);
    // After a customer search the e-mail and remarks on the screen still belong to the previous
    // customer, so they must not be written to the new one. An empty text leaves the stored one as
    // it is.
    if (!e.ClienteBusca) {
        if (!a[TCampo::Email].isEmpty())
            db.ExecSQL(QStringLiteral("UPDATE CLIENTES SET EMAIL = ? WHERE COD_CLIENTE = ?"),
                       {a[TCampo::Email], cliente});
        if (!a[TCampo::ObsCliente].isEmpty())
            db.ExecSQL(QStringLiteral("UPDATE CLIENTES SET OBSERVACAO = ? WHERE COD_CLIENTE = ?"),
                       {a[TCampo::ObsCliente], cliente});
    }

    SaleDocumentSave::TRentalDetails w;
    w.Sale = l.Referencia;
    w.Item = l.Item;
    // Only a field marked red carries a value; an unmarked one stays nullopt, even if its text
    // differs.
    const auto se = [&](TCampo campo) { return vermelho(campo) ? std::optional<QString>(a[campo]) : std::nullopt; };
    w.LocalEntrega = se(TCampo::Endereco);
    if (vermelho(TCampo::Bairro) || bairroNovo) {
        w.WriteBairro = true;
        w.BairroEntrega = a[TCampo::Bairro];
        // Without a chosen code only the neighbourhood's text is handed over.
        if (e.BairroEscolhido >= 1) w.BairroCodigo = e.BairroEscolhido;
    }
    if (vermelho(TCampo::Cep)) w.Cep = FuncoesU::NumericChars(a[TCampo::Cep]).remove(QLatin1Char(','));
    w.Observacao = se(TCampo::ObsLocacao);
    w.FalarCom = se(TCampo::FalarCom);
    w.Telefone = se(TCampo::Telefone1);
    w.Telefone2 = se(TCampo::Telefone2);
    w.Tamanho = se(TCampo::Tamanho);
    const rtl::Currency combinado = InfoNumero(a[TCampo::VlCombinado]);
    if (a[TCampo::VlCombinado] != c.VlCombinadoCarregado) {
        w.VlAnterior = combinado;
        r.Recalcular = true;
    }
    // With an end on the row the extra days are handed over even if unchanged. WriteDiarias set
    // together with an empty Diarias means "write, with no value", which differs from not writing
    // at all.
    if ((a[TCampo::DiasExtra] != c.DiasExtraCarregado || !l.Fim.isEmpty()) && e.ExtraHabilitado && c.Container) {
        w.WriteDiarias = true;
        w.Diarias = a[TCampo::DiasExtra].isEmpty() ? std::nullopt : InfoInteiro(a[TCampo::DiasExtra]);
        r.Recalcular = true;
    }
    if (a[TCampo::Dias] != c.DiasCarregado && c.Container) {
        const std::optional<int> novos = InfoInteiro(a[TCampo::Dias]);
        if (novos) {
            w.DiasLocacao = *novos;
            // The shift is the difference in days: 7 loaded and 10 typed gives 3, 7 and 5 gives
            // -2. Loaded days that did not read count as 0.
            w.DaysShift = *novos - InfoInteiro(c.DiasCarregado).value_or(0);
            r.Recalcular = true;
        }
    }
    // From here to TipoRetirada the values are handed over on every save, changed or not.
    w.Container = c.Container;
    w.AgreedValue = combinado;
    w.ExtraDays = InfoInteiro(a[TCampo::DiasExtra]).value_or(0);
    w.ExtraDayPrice = e.DiariaExtra;
    w.TipoRetirada = a[TCampo::Tipo];
    if (e.ClienteBusca) {
        w.CustomerFrom = l.Cliente;
        w.CustomerTo = *e.ClienteBusca;
    }
    // The plan code depends on the typed size and days as well as on the description, so it is
    // looked up again when the plan was changed or the item had no code. Without a match
    // PgtoCodigo stays unset.
    if ((e.PlanoAlterado || !c.PgtoCodigo) && !c.FormaPgto.isEmpty()) {
        const QVariant pgto = db.QueryValue(
            QStringLiteral("select pgto_codigo from cad_pgto where cad_pgto.pgto_tamanho=? and cad_pgto.pgto_dias=? "
                           "and cad_pgto.pgto_desc=? and cad_pgto.pgto_combinado=?"),
            {a[TCampo::Tamanho], InfoInteiro(a[TCampo::Dias]).value_or(0), c.FormaPgto,
             l.Combinada == QLatin1String("COMB") ? QStringLiteral("S") : QString()});
        if (pgto.isValid() && !pgto.isNull()) w.PgtoCodigo = pgto.toInt();
    }
    SaleDocumentSave::WriteRentalDetails(db, w);
    // Runs on every save, also with the same customer, and is keyed by the sale rather than by the
    // item.
    MoneyRows::Change(db, {MoneyRows::TTable::Receber, MoneyRows::TLink::Sale, l.Referencia},
                      MoneyRows::TColumns().Set("COD_CLIENTE", cliente));

    // A change of plan alone is written but not logged: Saved stays false while Receber still
    // becomes true.
    if (algum || bairroNovo) {
        // The before-image: what the screen showed when it loaded.
        const TDetalhes& b = e.Antes;
        QStringList colunas{QStringLiteral("NOTA_FISCAL"), QStringLiteral("COD_VENDAITEM"),
                            QStringLiteral("LOGLOC_DATA"), QStringLiteral("USUARIO_CODIGO")};
        // Values pair with colunas by position: these four first, then one for each TCampo in enum
        // order. The logged time is that of loading, not of saving.
        QVariantList valores{l.Referencia, l.Item, c.CarregadoEm, e.Usuario};
        for (int i = 0; i < kCampos; ++i) {
            const TCampo campo = TCampo(i);
            colunas << ColunaLog(campo);
            switch (campo) {
            case TCampo::VlCombinado:
            case TCampo::ValorAtual: valores << InfoNumero(b[campo]).ToDouble(); break;
            case TCampo::Dias:
                // Days go in as an integer or a null; an item that is no container logs a null
                // whatever its text.
                valores << (c.Container && InfoInteiro(b[campo]) ? QVariant(*InfoInteiro(b[campo]))
                                                                 : QVariant(QMetaType(QMetaType::Int)));
                break;
            case TCampo::DiasExtra:
                valores << (InfoInteiro(b[campo]) ? QVariant(*InfoInteiro(b[campo]))
                                                  : QVariant(QMetaType(QMetaType::Int)));
                break;
            default: valores << InfoNullText(b[campo]); break;
            }
        }
        // Counted from colunas, so the placeholders follow when a field is added: 4 fixed columns
        // and 17 fields give 21.
        QStringList marcas;
        for (int i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
        db.ExecSQL(QStringLiteral("INSERT INTO CAD_LOGLOC (%1) VALUES (%2)")
                       .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                   valores);
        r.Saved = true;
    }
    // The flags set above reach the caller only if this succeeds, because an exception discards r.
    guard.Commit();
    r.Receber = true;
    return r;
}

// BuildLookupSelect leaves the query open, so no Open follows; the rows are read through the
// aliases CODIGO and DESCRICAO rather than the table's own column names.
std::vector<TBairro> BuscaBairros(TDatabase& db, const QString& texto)
{
    TQuery q(&db);
    FuncoesU::BuildLookupSelect(q, texto, QStringLiteral("CAD_BAIRRO"), QStringLiteral("BAIRRO_CODIGO"),
                                QStringLiteral("BAIRRO_NOME"), QStringLiteral("BAIRRO_VLTAXA"), QStringLiteral("VALOR"),
                                QStringLiteral("BAIRRO_STATUS"), QString());
    std::vector<TBairro> out;
    for (; !q.Eof(); q.Next())
        out.push_back({q.FieldByName(QStringLiteral("CODIGO"))->AsInteger(),
                       q.FieldByName(QStringLiteral("DESCRICAO"))->AsString()});
    return out;
}

// One transaction covers both updates, so the customer and the item cannot end up with different
// neighbourhoods when the second one fails.
void AtualizaBairro(TDatabase& db, int cliente, int venda, int item, int bairro)
{
    TTransactionGuard guard(&db, QStringLiteral("cadInformacoesBairro"));
    db.ExecSQL(QStringLiteral("update clientes set clientes.bairro_codigo = ? where clientes.cod_cliente = ?"),
               {bairro, cliente});
    SaleDocumentSave::WriteRentalBairro(db, venda, item, bairro);
    guard.Commit();
}

// TVersoes finds versions by position, so the descending order is part of the contract. It sorts
// by the log code, not by the date. The left join keeps log rows whose user no longer exists.
std::vector<TLog> LeLog(TDatabase& db, int venda, int item)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("select cad_logloc.*,usuarios.login from cad_logloc "
                                 "left join usuarios on (cad_logloc.usuario_codigo=usuarios.codigo) "
                                 "where cad_logloc.nota_fiscal=:pNotafiscal "
                                 "and cad_logloc.cod_vendaitem=:pVendaItem "
                                 "order by cad_logloc.logloc_codigo desc"));
    q.ParamByName(QStringLiteral("pNotafiscal")).SetValue(venda);
    q.ParamByName(QStringLiteral("pVendaItem")).SetValue(item);
    q.Open();
    std::vector<TLog> out;
    for (; !q.Eof(); q.Next()) {
        TLog r;
        for (int i = 0; i < kCampos; ++i) {
            const TCampo campo = TCampo(i);
            TField* f = q.FieldByName(ColunaLog(campo));
            // Amounts are formatted as Carrega does, so old versions and the current item look
            // alike.
            if (campo == TCampo::VlCombinado || campo == TCampo::ValorAtual)
                r.Campos[campo] = f->IsNull() ? QString() : FormataValor(rtl::Currency(f->AsFloat()));
            else r.Campos[campo] = f->IsNull() ? QString() : f->AsString();
        }
        r.Login = q.FieldByName(QStringLiteral("LOGIN"))->AsString();
        r.Data = rtl::DateTimeToQDateTime(q.FieldByName(QStringLiteral("LOGLOC_DATA"))->AsDateTime());
        out.push_back(std::move(r));
    }
    return out;
}

// Two spellings of one amount are equal, and an unreadable amount equals zero; all other fields
// must match to the character, so an added space is a difference.
std::set<TCampo> Diferencas(const TDetalhes& a, const TDetalhes& b)
{
    std::set<TCampo> out;
    for (int i = 0; i < kCampos; ++i) {
        const TCampo c = TCampo(i);
        const bool diferente =
            c == TCampo::VlCombinado || c == TCampo::ValorAtual ? InfoNumero(a[c]) != InfoNumero(b[c]) : a[c] != b[c];
        if (diferente) out.insert(c);
    }
    return out;
}

// numero_ is declared last and so is set after log_ has received the rows; it has to read log_,
// because the parameter has been moved from by then. Browsing starts at the current item.
TVersoes::TVersoes(std::vector<TLog> log, TDetalhes atual, QString criador, QDateTime criadoEm)
    : log_(std::move(log)), atual_(std::move(atual)), criador_(std::move(criador)), criadoEm_(std::move(criadoEm)),
      numero_(int(log_.size()) + 1)
{
}

QString TVersoes::Rodape() const { return QStringLiteral("%1").arg(numero_, 3, 10, QLatin1Char('0')); }
QString TVersoes::TotalTexto() const { return QStringLiteral("%1").arg(Total(), 3, 10, QLatin1Char('0')); }

void TVersoes::Primeira() { numero_ = 1; }
// The four moves keep numero_ between 1 and Total(), the range the lookups in log_ need.
void TVersoes::Anterior()
{
    if (numero_ > 1) --numero_;
}
void TVersoes::Proxima()
{
    if (numero_ < Total()) ++numero_;
}
void TVersoes::Ultima() { numero_ = Total(); }

// Version v (v <= k) is the log row k - v in newest-first order; k + 1 is the item itself.
const TDetalhes& TVersoes::De(int versao) const
{
    // With 3 log rows Total() is 4: version 1 is log_[2], the oldest, version 3 is log_[0], and
    // version 4 is the item. Version 0 would point past the end.
    return versao >= Total() ? atual_ : log_[size_t(Total() - 1 - versao)].Campos;
}

const TDetalhes& TVersoes::Campos() const { return De(numero_); }

// A version carries the marks and the author of the change that produced it: the difference from
// the version before, logged by that change.
std::set<TCampo> TVersoes::Marcas() const
{
    // Version 1 has no predecessor, so it carries no marks.
    return numero_ <= 1 ? std::set<TCampo>{} : Diferencas(De(numero_), De(numero_ - 1));
}
QString TVersoes::Legenda() const { return numero_ <= 1 ? kCriadoPor : kAlteradoPor; }
// A log row holds the texts from before a change but the user who made it, so the author sits one
// position further back than the texts. With 3 rows, version 2 takes its texts from log_[1] and
// its author from log_[2], the change that turned version 1 into version 2.
QString TVersoes::Usuario() const { return numero_ <= 1 ? criador_ : log_[size_t(Total() - numero_)].Login; }
QString TVersoes::Dia() const { return FormataDia(numero_ <= 1 ? criadoEm_ : log_[size_t(Total() - numero_)].Data); }

} // namespace cadInformacoesRules

namespace cadInformacoesRules {

// One object for the whole program, created at the first call. It keeps the row and flags of the
// previous use until they are overwritten.
TPedidoInformacoes& PedidoInformacoes()
{
    static TPedidoInformacoes p;
    return p;
}

} // namespace cadInformacoesRules
