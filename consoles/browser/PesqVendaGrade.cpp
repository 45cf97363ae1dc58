// The grid's columns, sort, colours and totals, and the filter controls' small rules: the pure
// half of the browser's grid and filters (the form only applies what these return).
#include "consoles/browser/PesqVendaRules.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"

#include <QHash>

namespace PesqVendaRules {

namespace {

// The width ColunasProjeto gives a column that has none of its own; ConfiguraColunas or a saved
// layout may still replace it.
constexpr int kPadrao = 64;

// A missing field, a database null and a blank text all count as empty, so the rules need not tell
// them apart. A numeric 0 is not empty, since its text is "0".
bool Vazio(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }
// Trimmed so that padded database text still matches the literals of the rules; the case of the
// letters is kept and does matter there.
QString Texto(const QVariant& v) { return Vazio(v) ? QString() : v.toString().trimmed(); }

// A minute as the rental colours count it, in milliseconds of a day's fraction.
qint64 Minutos(int n) { return qint64(double(n) * 0.000694 * 86400000.0); }

namespace cc {
// The fields the colour rules read, by their index in TLinhaCor.
enum : int {
    // The order must stay that of kCamposCor below: LinhaCorPorIndice fills position i from name
    // i, so an entry added or moved in only one of the two makes the rules read the wrong field.
    BO_LOCACAO,
    BO_ORCAMENTO,
    CELULAR_PREENCHIDO,
    COD_FUNCIONARIO2,
    DT_ENTREGOU,
    DT_VENDA,
    ENTREGUE,
    EXCLUIDO,
    FIM,
    HORA_PASSOUENTREGAR,
    HORA_PASSOURETIRAR,
    MENSALISTA,
    NFSE_CANCELADA,
    NFSE_TRANSMITIDA,
    NM_FUNCIONARIO,
    NOTA_DT_ENTRADA,
    NOTA_FISCAL,
    PROD_APTO,
    PROD_TAMANHO,
    SERVICO,
    STATUS,
    STATUS_NOTA,
    USUARIO_COMECOU,
    VENDAITEM_AVISOUENTREGOU,
    VENDAITEM_AVISOURETIROU,
    VENDAITEM_CODCOMBINADA,
    VENDAITEM_DT_RETIRADA,
    VENDAITEM_RETIROU1,
    VENDAITEM_TIPO_RETIRADA,
    VENDAITEM_TROCOU,
    VENDA_APROVADO,
    VENDA_EXTERNA,
};
} // namespace cc

// The fields whose cells some rule paints apart; every other field's cells are alike.
constexpr std::array<const char*, 10> kCamposDasRegras = {
    "NOME_RAZAO", "INICIO",    "HORA_PASSOUENTREGAR",     "NOTA_DT_ENTRADA", "HORA_PASSOURETIRAR",
    "DT_VENDA",   "COMBINADA", "VENDAITEM_TIPO_RETIRADA", "SERVICO",         "VENDAITEM_DIASLOCACAO"};

// 20: a selected cell, whatever the rules gave.
void Seleciona(TCorCelula& c)
{
    // Imagem is left alone, so a selected cell keeps the image rule 18 gave it.
    c.Fundo = CorPreto;
    c.Fonte = CorBranco;
    c.Riscado = false;
}

// Parallel to the cc indexes, entry by entry. QtdeCamposCor fixes the size; with too few names the
// remaining entries would be null pointers.
const std::array<const char*, QtdeCamposCor> kCamposCor = {
    "BO_LOCACAO",
    "BO_ORCAMENTO",
    "CELULAR_PREENCHIDO",
    "COD_FUNCIONARIO2",
    "DT_ENTREGOU",
    "DT_VENDA",
    "ENTREGUE",
    "EXCLUIDO",
    "FIM",
    "HORA_PASSOUENTREGAR",
    "HORA_PASSOURETIRAR",
    "MENSALISTA",
    "NFSE_CANCELADA",
    "NFSE_TRANSMITIDA",
    "NM_FUNCIONARIO",
    "NOTA_DT_ENTRADA",
    "NOTA_FISCAL",
    "PROD_APTO",
    "PROD_TAMANHO",
    "SERVICO",
    "STATUS",
    "STATUS_NOTA",
    "USUARIO_COMECOU",
    "VENDAITEM_AVISOUENTREGOU",
    "VENDAITEM_AVISOURETIROU",
    "VENDAITEM_CODCOMBINADA",
    "VENDAITEM_DT_RETIRADA",
    "VENDAITEM_RETIROU1",
    "VENDAITEM_TIPO_RETIRADA",
    "VENDAITEM_TROCOU",
    "VENDA_APROVADO",
    "VENDA_EXTERNA",
};
} // namespace

// Turns a clicked field into the order of the next search, given as a column position of the
// select and not as a name. A field outside the list, or one without a position in this mode,
// keeps ordemAtual.
QString OrdemDoCampo(TModo modo, const QString& campo, const QString& ordemAtual)
{
    static const QStringList ordenaveis = {"STATUS",
                                           "TIPO_NOTA",
                                           "NOTA_FISCAL",
                                           "NF_EMISSOR",
                                           "NOME_RAZAO",
                                           "FANTASIA",
                                           "DT_VENDA",
                                           "FORMA_PAGAMENTO",
                                           "SERVICO",
                                           "TOTAL_LIQUIDO",
                                           "NR_ORCAMENTO",
                                           "OBSERVACAO",
                                           "NOTA_DT_ENTRADA",
                                           "QTDE",
                                           "QTDE_PESSOAS",
                                           "INICIO",
                                           "LOGIN",
                                           "LOGIN_1",
                                           "NM_FUNCIONARIO",
                                           "VENDAITEM_TIPO_RETIRADA",
                                           "NM_FUNCIONARIO_1",
                                           "FIM",
                                           "VENDAITEM_DT_RETIRADA",
                                           "VENDAITEM_LOCALENTREGA",
                                           "PROD_TAMANHO",
                                           "HORA_PASSOUENTREGAR",
                                           "HORA_PASSOURETIRAR",
                                           "DT_ENTREGOU",
                                           "PROD_APTO",
                                           "VENDAITEM_BAIRROENTREGA",
                                           "CIDADE",
                                           "NOTA_DTEXCLUSAO",
                                           "DT_LCTO",
                                           "TIPO"};
    // The list is in capitals, so the field is normalised before the lookup and "dt_venda" sorts
    // like "DT_VENDA".
    QString nome = campo.trimmed().toUpper();
    // Both names stand for the same amount, and only TOTAL_LIQUIDO is in the list, so the
    // replacement has to come before the test.
    if (nome == QLatin1String("VL_VENDIDO")) nome = QStringLiteral("TOTAL_LIQUIDO");
    if (!ordenaveis.contains(nome)) return ordemAtual;
    const int pos = PosicaoColuna(modo, nome);
    if (pos <= 0) return ordemAtual;
    // Positions 8 and 92 sort downwards and the others upwards: 92 gives "92 DESC", 7 gives "7".
    return pos == 8 || pos == 92 ? QStringLiteral("%1 DESC").arg(pos) : QString::number(pos);
}

// Builds the 47 columns as they stand before any mode is applied. Their order is a contract:
// ConfiguraColunas addresses them by index, so a column inserted here shifts each number used
// there.
std::vector<TColunaGrade> ColunasProjeto()
{
    // Titles carry accents and are read as UTF-8 further down; the field names are plain ASCII,
    // for which Latin-1 is enough.
    struct C {
        const char* campo;
        const char* titulo;
        int largura;
        bool visivel;
    };
    static const C kColunas[] = {
        {"VENDAITEM_TIPO_RETIRADA", "Tipo", 36, true},
        {"COMBINADA", "Comb.", kPadrao, true},
        {"NOTA_FISCAL", "NF nº", 46, true},
        {"OSRETIRADA", "OS Ret.", 60, true},
        {"NOTA_FISCAL", "NF", 204, true},
        {"NR_ORCAMENTO", "Orçamento", kPadrao, true},
        {"SERVICO", "Produto", 136, true},
        {"PROD_TAMANHO", "Tam.", kPadrao, true},
        {"QTDE", "Dias", kPadrao, true},
        {"VENDAITEM_DIASLOCACAO", "Diárias", 50, true},
        {"QTDE_PESSOAS", "Hósp.", kPadrao, true},
        {"NOME_RAZAO", "Nome / Razão", 151, true},
        {"DT_LCTO", "Dt.Lançamento", kPadrao, true},
        {"DEPOSITO_NOME", "Depósito", 110, true},
        {"NOTA_DT_ENTRADA", "Data Entrada", 80, true},
        {"DT_VENDA", "Dt. Venda", 92, true},
        {"NM_FUNCIONARIO", "Funcionário", 81, true},
        {"NM_FUNCIONARIO_1", "Retirou", 85, true},
        {"TOTAL_LIQUIDO", "Total", kPadrao, true},
        {"vl_combinada", "Vlr.Combinado", kPadrao, false},
        {"vl_diarias", "Vlr.Diárias", kPadrao, false},
        {"NOTA_TOT_REC_PARCIAL", "Pago Parc.", kPadrao, true},
        {"LOGIN", "Check-In", 92, true},
        {"LOGIN_1", "Check-Out", 105, true},
        {"DT_RESERVA", "Data Reserva", 86, true},
        {"LOGIN_RESERVA", "Usuário Reserva", 105, true},
        {"ENTREGUE", "Entregue", 80, true},
        {"FANTASIA", "Fantasia", 188, true},
        {"OBSERVACAO", "Observação", 189, true},
        {"NF_EMISSOR", "Nota NFE", kPadrao, true},
        {"TIPO_NOTA", "Nrm/Devolução", 118, true},
        {"STATUS", "Nrm/Canc/Devolv", 114, true},
        {"VENDAITEM_LOCALENTREGA", "Local de Entrega / Outros serviços", kPadrao, false},
        {"VENDAITEM_CEP", "CEP", kPadrao, false},
        {"VENDAITEM_TELEFONE", "Telefone", kPadrao, true},
        {"VENDAITEM_TELEFONE2", "Telefone 2", kPadrao, true},
        {"VENDAITEM_OBSERVACAO", "Observações", kPadrao, false},
        {"VENDAITEM_FALARCOM", "Entregue para", kPadrao, false},
        {"HORA_PASSOUENTREGAR", "Dt/Hr Passou p/ entregar", kPadrao, true},
        {"DT_ENTREGOU", "Dt/Hr entregou", kPadrao, true},
        {"HORA_PASSOURETIRAR", "Dt/Hr passou p/ retirar", kPadrao, true},
        {"VENDAITEM_DT_RETIRADA", "Dt/Hr retirou", kPadrao, true},
        {"VENDAITEM_BAIRROENTREGA", "Bairro Entrega", kPadrao, true},
        {"NOTA_DTEXCLUSAO", "Dt/Hr Desfez/Excluiu", 132, true},
        {"USUARIO_DESFEZ", "Usuário Defez/Excluiu", 148, true},
        {"USUARIO_AUTORIZOU", "Usu.Autorizou", 100, true},
        {"NOTA_MOTIVOCANC", "Motivo Cancelamento", 200, true},
    };
    std::vector<TColunaGrade> out;
    for (const C& c : kColunas)
        out.push_back({QLatin1String(c.campo), QString::fromUtf8(c.titulo), c.largura, c.visivel});
    // Index 2 is "NF nº". The generic and hotel modes put its colour back to CorTitulo, while
    // rentals and parking keep this one.
    out[2].Cor = CorTituloChave;
    return out;
}

// Gathers what ConfiguraColunas needs to know of the company and the document. ModoCompra is the
// browser's own mode; Compra is wider, as a row whose direction is ENTRADA also sets it. DoPdv is
// not filled here.
TAmbienteGrade AmbienteGrade(const std::function<QString(const char*)>& empresa, bool modoCompra,
                             const QString& direcaoDaLinha, bool soNFe)
{
    TAmbienteGrade a;
    a.Ramo = empresa("EMPRESA_RAMOATIVIDADE");
    a.EmpresaMesa = empresa("EMPRESA_MESA");
    a.EmpresaServico = empresa("EMPRESA_SERVICO") == QLatin1String("S");
    a.ModoCompra = modoCompra;
    a.Compra = modoCompra || direcaoDaLinha == QLatin1String("ENTRADA");
    a.SoNFe = soNFe;
    return a;
}

// Rewrites the list in place for one mode. The indexes are those of ColunasProjeto, so the list
// must come in that order; visibility, titles and widths not touched here stay as they were passed
// in.
void ConfiguraColunas(std::vector<TColunaGrade>& c, TModo modo, const TAmbienteGrade& a)
{
    // The highest index used below is 46. A shorter list is left as it is instead of being written
    // past its end.
    if (c.size() < 47) return;
    auto mostra = [&](std::initializer_list<int> is, bool v) {
        for (int i : is) c[size_t(i)].Visivel = v;
    };
    // Points a column at another field and title. A width of 0 keeps the present one: liga(17,
    // "PLACA", "Placa") leaves the column at its project width of 85.
    auto liga = [&](int i, const char* campo, const char* titulo, int largura = 0) {
        c[size_t(i)].Campo = QLatin1String(campo);
        c[size_t(i)].Titulo = QString::fromUtf8(titulo);
        if (largura > 0) c[size_t(i)].Largura = largura;
    };
    auto titulo = [&](int i, const char* t) { c[size_t(i)].Titulo = QString::fromUtf8(t); };
    auto faixa = [&](int de, int ate, bool v) {
        for (int i = de; i <= ate; ++i) c[size_t(i)].Visivel = v;
    };
    // Hidden for every mode first; the modes that want them turn them on again below, 39 in
    // rentals and 24 in hotel and parking.
    mostra({24, 39}, false);
    c[32].Largura = 200;
    switch (modo) {
    case TModo::Generico: {
        // This test is on ModoCompra, while the block on dates and employees below goes by Compra.
        // An ENTRADA row outside purchase mode therefore gets the purchase headings and also loses
        // columns 12 to 14.
        if (!a.ModoCompra) mostra({12, 13, 14}, false);
        mostra({0, 1, 3, 4, 6, 7, 8, 9, 10}, false);
        if (a.EmpresaMesa == QLatin1String("M") || a.EmpresaMesa == QLatin1String("C"))
            liga(5, "NR_ORCAMENTO", "Mesa", 40);
        else liga(5, "NR_ORCAMENTO", "Orçamento", 70);
        if (a.Ramo == QStringLiteral("OFICINA MECÂNICA")) liga(17, "PLACA", "Placa");
        else liga(17, "NOTA_DT_ENTRADA", "Prev/Valid.");
        // A purchase has no employee or forecast column and dates by emission. Column 17 was given
        // its field just above, whether or not it ends up shown.
        if (a.Compra) {
            mostra({13, 16, 17}, false);
            titulo(15, "Dt.Emissão");
        } else {
            titulo(15, "Dt. Venda");
            mostra({16, 17}, true);
        }
        // Must follow the sale branch, which has just shown column 17.
        if (a.DoPdv) mostra({17}, false);
        mostra({31}, false);
        // The rental's delivery-place column serves as the address here, and the other delivery
        // and pickup columns after it are hidden.
        mostra({32}, true);
        titulo(32, "Endereço");
        faixa(33, 43, false);
        mostra({44, 45, 46}, true);
        liga(21, "LOGIN", "Usuário", 70);
        liga(22, "FORMA_PAGAMENTO", "FormaPgto");
        mostra({23, 25}, false);
        // Businesses that hand goods back later show both dates: column 14 takes the sale date and
        // column 15 the pickup date, the reverse of their project fields. This comes after the
        // purchase and sale headings because it replaces the title of column 15 and shows column
        // 14 again.
        if (a.Ramo == QLatin1String("LAVANDERIA") || (a.Ramo == QStringLiteral("COMÉRCIO") && a.EmpresaServico)) {
            mostra({14}, true);
            liga(14, "DT_VENDA", "Dt.Venda", 90);
            liga(15, "NOTA_DT_ENTRADA", "Dt.Retirar", 90);
        }
        // Both branches set field, title and width, so a list configured again after a change of
        // DoPdv does not keep the other's heading.
        if (a.DoPdv) liga(26, "TIPO", "Tipo", 70);
        else liga(26, "ENTREGUE", "Entregue", 80);
        c[2].Cor = CorTitulo;
        break;
    }
    case TModo::Locacao: {
        mostra({26}, false);
        mostra({0, 1, 3}, true);
        titulo(2, "OS Ent.");
        mostra({4, 5}, false);
        mostra({6, 7}, true);
        titulo(6, "Produto");
        liga(8, "EXTRA", "Extra");
        mostra({8, 9}, true);
        titulo(9, "Comb/À Entr");
        mostra({10}, false);
        // The trade name takes the place of the customer's name, with the key title colour, and
        // the full name moves to column 25.
        liga(11, "FANTASIA", "Fantasia/Apelido");
        c[11].Cor = CorTituloChave;
        // Column 14 shows the delivery and column 15 the pickup, under the titles the rental staff
        // read; CorCelula paints these two cells by the fields INICIO and NOTA_DT_ENTRADA.
        liga(14, "INICIO", "Dt.Entrega", 100);
        liga(15, "NOTA_DT_ENTRADA", "Dt.Retirada", 100);
        mostra({15}, true);
        titulo(16, "Entregou");
        mostra({17, 19, 20}, true);
        mostra({21}, false);
        mostra({22, 23}, true);
        titulo(22, "Iniciou");
        titulo(23, "Último Mov.");
        liga(25, "NOME_RAZAO", "Razão/Nome");
        faixa(27, 30, false);
        // Index and width of the columns from the status to the second telephone, which are shown
        // as well; columns 32 and 34 to 36 include some the other modes hide.
        const std::pair<int, int> larguras[] = {{31, 150}, {32, 90}, {33, 100}, {34, 90}, {35, 90}};
        for (auto [i, w] : larguras) {
            c[size_t(i)].Visivel = true;
            c[size_t(i)].Largura = w;
        }
        c[36].Largura = 200;
        // Shows the whole run of delivery and pickup moments, including column 39, hidden before
        // the switch.
        faixa(37, 44, true);
        mostra({45, 46}, false);
        // Moved once: a second showing finds them already retitled in place.
        if (c[32].Titulo == QStringLiteral("Local de Entrega / Outros serviços")) {
            // Moves the delivery place from 32 to 12, so the columns from 12 to 31 go one to the
            // right and those from 33 on stay put. Indexes stop matching ColunasProjeto from here,
            // which is why the settings by index come before.
            TColunaGrade col = c[32];
            col.Largura = 250;
            c.erase(c.begin() + 32);
            c.insert(c.begin() + 12, col);
        }
        if (c[42].Titulo == QLatin1String("Bairro Entrega")) {
            // The district is still at 42, because the first move changed nothing after 32. It
            // lands at 13, just after the delivery place, and the columns from 13 to 41 go one to
            // the right.
            TColunaGrade col = c[42];
            col.Largura = 100;
            c.erase(c.begin() + 42);
            c.insert(c.begin() + 13, col);
        }
        break;
    }
    case TModo::Hotel:
    case TModo::Estacionamento: {
        const bool parque = modo == TModo::Estacionamento;
        // Hides the columns of products, sizes, purchases and rentals; the lines that follow set
        // up the ones a stay or a parked vehicle needs.
        mostra({26, 0, 1, 3, 4, 5, 7, 9, 13, 17}, false);
        c[4].Largura = 59;
        c[5].Largura = 59;
        faixa(31, 43, false);
        c[2].Largura = 50;
        liga(6, "PROD_APTO", parque ? "Vaga" : "Apto");
        mostra({6, 8, 11}, true);
        // Hotels keep the number of guests in column 10; parking uses the same column for the
        // vehicle.
        if (parque) liga(10, "SERVICO", "Veículo", 200);
        // The stay's or the entry's moments and payment, in both modes.
        liga(14, "NOTA_DT_ENTRADA", "Data Entrada", 86);
        liga(15, "DT_VENDA", "Data Saída", 86);
        liga(16, "NOTA_FORMAPGTO", "Forma Pgto", 86);
        // Column 19 is invisible in the project, so parking has to show it as well as rename it.
        if (parque) {
            titulo(19, "Diaria/Mens.");
            mostra({19}, true);
        }
        titulo(22, "Check-in");
        titulo(23, "Check-out");
        // Turns column 24 back on after the hiding common to the modes.
        mostra({24, 44}, true);
        titulo(27, "Hóspede");
        // The title that stands out is the exit date in parking, and the room and column 5 in a
        // hotel, where column 2 loses its own.
        if (parque) {
            c[15].Cor = CorTituloChave;
        } else {
            c[6].Cor = CorTituloChave;
            c[2].Cor = CorTitulo;
            c[5].Cor = CorTituloChave;
        }
        break;
    }
    }
    // Done after the switch so that no mode overrides the field; title and visibility stay as the
    // mode left them. The rental moves insert at 12 and 13, so index 0 is still the same column.
    if (a.SoNFe) c[0].Campo = QStringLiteral("nf_emissor");
}

// Lays a saved layout over the columns by position, not by field: the first column reads
// COLUNA01_TITULO, COLUNA01_FIELD, COLUNA01_LARGURA and COLUNA01_VISIVEL, the 47th reads COLUNA47
// and so on. `valor` returns an invalid QVariant for a name the layout does not have.
void AplicaLayout(std::vector<TColunaGrade>& colunas, const std::function<QVariant(const QString&)>& valor)
{
    for (size_t i = 0; i < colunas.size(); ++i) {
        const QString base = QStringLiteral("COLUNA%1").arg(int(i) + 1, 2, 10, QLatin1Char('0'));
        const QVariant titulo = valor(base + "_TITULO");
        const QVariant campo = valor(base + "_FIELD");
        const QVariant largura = valor(base + "_LARGURA");
        const QVariant visivel = valor(base + "_VISIVEL");
        // Only a column with none of its four values is skipped. Invalid means the name does not
        // exist; a value that exists but is null goes on and is applied below.
        if (!titulo.isValid() && !campo.isValid() && !largura.isValid() && !visivel.isValid()) continue;
        // Once a column is part of the layout, a null title or field clears what the mode had set.
        colunas[i].Titulo = titulo.isNull() ? QString() : titulo.toString();
        colunas[i].Campo = campo.isNull() ? QString() : campo.toString().trimmed();
        // The width is the exception: without a saved one the column keeps its present width.
        if (!largura.isNull() && largura.isValid()) colunas[i].Largura = largura.toInt();
        // Only a saved 1 shows the column; null, missing or another number hides it.
        colunas[i].Visivel = !visivel.isNull() && visivel.isValid() && visivel.toInt() == 1;
    }
}

// Decides by field and not by index, because after AplicaLayout a field can be in any column.
// Generic and parking modes have no key title here.
int CorTituloLayout(TModo modo, const QString& campo)
{
    if (modo == TModo::Hotel && campo.compare(QLatin1String("SERVICO"), Qt::CaseInsensitive) == 0)
        return CorTituloChave;
    if (modo == TModo::Locacao && campo.compare(QLatin1String("FANTASIA"), Qt::CaseInsensitive) == 0)
        return CorTituloChave;
    return CorTitulo;
}

// Starts from formats common to the modes and replaces only what differs in the given one. The
// pairs are field and mask; a field that is not in the list has no format from here.
std::vector<std::pair<QString, QString>> FormatosCampos(TModo modo)
{
    const QString dinheiro = QStringLiteral("###,###,##0.00");
    std::vector<std::pair<QString, QString>> f = {
        {"DT_VENDA", "dd/mm/yy hh:nn"},
        {"DT_RESERVA", "dd/mm/yy hh:nn"},
        {"NOTA_DT_ENTRADA", "dd/mm/yyyy"},
        {"TOTAL_LIQUIDO", dinheiro},
        {"VL_VENDIDO", dinheiro},
        {"NOTA_TOT_REC_PARCIAL", dinheiro},
        {"vl_combinada", dinheiro},
        {"vl_diarias", dinheiro},
        {"QTDE", "00"},
        {"NR_ORCAMENTO", "0000"},
        {"PROD_APTO", "000"},
    };
    // Replaces the mask of a field already listed, or appends the field, so that no name appears
    // twice.
    auto muda = [&f](const char* campo, const char* formato) {
        for (auto& [c, m] : f)
            if (c == QLatin1String(campo)) {
                m = QLatin1String(formato);
                return;
            }
        f.emplace_back(QLatin1String(campo), QLatin1String(formato));
    };
    switch (modo) {
    case TModo::Generico: break;
    case TModo::Locacao:
        // INICIO is not in the common list and is appended; the other two are replaced to show the
        // time with a four-digit year.
        for (const char* campo : {"INICIO", "DT_VENDA", "NOTA_DT_ENTRADA"}) muda(campo, "dd/mm/yyyy hh:nn");
        break;
    // Parking counts fractions in QTDE, then falls into the hotel case because both show the time
    // of entry.
    case TModo::Estacionamento: muda("QTDE", "########0.00"); [[fallthrough]];
    case TModo::Hotel: muda("NOTA_DT_ENTRADA", "dd/mm/yy hh:nn"); break;
    }
    return f;
}

// Applies the numbered rules in order to one cell, later ones painting over earlier ones. The
// order is therefore the priority: moving a rule changes which colour wins. The row comes ready in
// `linha`, and p.Campo tells which cell is painted.
TCorCelula CorCelula(const TLinhaCor& linha, const TPintura& p)
{
    TCorCelula c;
    // An empty grid takes the default colours, even for a selected cell.
    if (p.Vazio) return c; // 11
    auto t = [&](int i) -> const QString& { return linha.Textos[size_t(i)]; };
    auto vazio = [&](int i) { return linha.Textos[size_t(i)].isEmpty(); };
    auto momento = [&](int i) { return linha.Valores[size_t(i)].toDateTime(); };
    // Sets all three attributes, so it also wipes the font and strike-out of earlier rules. Lines
    // that assign only c.Fundo keep them.
    auto fundo = [&](int cor, int fonte = CorPreto, bool riscado = false) {
        c.Fundo = cor;
        c.Fonte = fonte;
        c.Riscado = riscado;
    };
    const bool locacao = p.Modo == TModo::Locacao;
    const QString campo = p.Campo.toUpper();
    const QString status = t(cc::STATUS_NOTA);
    // Either the note's status or the flag makes it a quote; rules 1 to 5 use this, while some
    // later rules look at the flag alone.
    const bool orcamento = status == QStringLiteral("ORÇAMENTO") || t(cc::BO_ORCAMENTO) == QLatin1String("S");
    const bool externa = t(cc::VENDA_EXTERNA) == QLatin1String("S");
    // The background of finished items in rule 10: silver in rentals, the legend's sales colour
    // elsewhere.
    const int corVendas = locacao ? CorPrata : p.Legenda.Vendas;
    // The tolerance of the late checks in milliseconds. With Minutos at 30 it is about 1,798,848,
    // slightly under half an hour.
    const qint64 n = Minutos(p.Minutos);
    // 1 to 4: the document's state.
    if (!locacao && t(cc::BO_ORCAMENTO) == QLatin1String("N")) c.Fundo = p.Legenda.Vendas;
    // After the ordinary sale's colour, so an external sale wins over it; the statuses below win
    // over both.
    if (!locacao && externa) c.Fundo = p.Legenda.VendasExternas;
    if (status == QLatin1String("PDV") || status == QLatin1String("NORMAL")) c.Fundo = 16743870;
    if (orcamento || (locacao && vazio(cc::VENDAITEM_DT_RETIRADA)))
        c.Fundo = externa ? p.Legenda.OrcamExternos : CorAmarelo;
    // An issued or transmitted document outranks the quote's colour.
    if (status == QLatin1String("EMITIDA") || t(cc::NFSE_TRANSMITIDA) == QLatin1String("SIM")) c.Fundo = 16449335;
    // 5.
    if (p.AprovarAPrazo && campo == QLatin1String("NOME_RAZAO") && !orcamento &&
        t(cc::VENDA_APROVADO) != QLatin1String("S"))
        c.Fundo = CorFucsia;
    // 6.
    if (status == QLatin1String("PENDENTE") || t(cc::STATUS) == QLatin1String("CANCELADO") ||
        t(cc::NFSE_CANCELADA) == QLatin1String("SIM"))
        c.Fundo = 7829503;
    // 7.
    if (campo == QLatin1String("NOME_RAZAO") && t(cc::CELULAR_PREENCHIDO) == QLatin1String("S")) c.Fundo = CorFucsia;
    if (t(cc::BO_LOCACAO) == QLatin1String("S")) c.Fundo = CorFucsia;
    // 8. The rental logistics.
    const bool aberto = vazio(cc::FIM);
    // Applies to a rental item that is a quote or was not picked up yet. It repaints the cell from
    // yellow, which drops the colours of rules 1 to 7, and then each stage of the work overrides
    // the one before.
    if (locacao && (t(cc::BO_ORCAMENTO) == QLatin1String("S") || vazio(cc::VENDAITEM_DT_RETIRADA))) {
        const bool comecou = !vazio(cc::USUARIO_COMECOU);
        const bool retirada = t(cc::VENDAITEM_TIPO_RETIRADA) == QLatin1String("RET");
        const bool entregou = !vazio(cc::DT_ENTREGOU);
        const bool motoristaRetirada = !vazio(cc::COD_FUNCIONARIO2);
        fundo(CorAmarelo);
        // Without a delivery employee the cell is struck out once somebody has started on it; with
        // one it turns lime, and after the delivery yellow again.
        if (vazio(cc::NM_FUNCIONARIO)) fundo(4366591, CorPreto, comecou);
        else fundo(CorLima);
        if (entregou) fundo(CorAmarelo);
        // For an item to be fetched, what counts is the pickup driver, so this overrides the
        // delivery colours just given.
        if (retirada) {
            if (motoristaRetirada) fundo(CorLima);
            else fundo(16730698, CorBranco, comecou);
        }
        // Compares days, not hours: a pickup due on the 10th at 18:00 is red from midnight of the
        // 10th. It needs an open item with size and unit, not of type RET and with no pickup
        // driver yet.
        const QVariant retirar = linha.Valores[size_t(cc::NOTA_DT_ENTRADA)];
        if (!Vazio(retirar) && p.Agora.date() >= retirar.toDateTime().date() && aberto && !vazio(cc::PROD_TAMANHO) &&
            !retirada && !motoristaRetirada && !vazio(cc::PROD_APTO))
            fundo(CorVermelho, CorBranco);
        if (campo == QLatin1String("INICIO")) {
            // The delivery cell turns red before the hour: with 30 minutes, a delivery for 14:00
            // is red from just after 13:30. Once the driver has passed, the next block takes over.
            const QVariant entrega = linha.Valores[size_t(cc::DT_VENDA)];
            if (!Vazio(entrega) && p.Agora.addMSecs(n) >= entrega.toDateTime() && aberto && !entregou &&
                vazio(cc::HORA_PASSOUENTREGAR))
                fundo(CorVermelho, CorBranco);
        }
        if (campo == QLatin1String("INICIO") || campo == QLatin1String("HORA_PASSOUENTREGAR")) {
            // The driver has set out and the delivery is not recorded.
            if (!vazio(cc::HORA_PASSOUENTREGAR) && aberto && !entregou) {
                // Here the tolerance counts backwards from now: red when the driver set out more
                // than the given minutes ago.
                if (p.Agora.addMSecs(-n) > momento(cc::HORA_PASSOUENTREGAR)) fundo(CorVermelho, CorBranco);
                // After the red test on purpose, so a notice already given shows blue even when
                // late.
                if (t(cc::VENDAITEM_AVISOUENTREGOU) == QLatin1String("S")) fundo(CorAzul, CorBranco);
            }
        }
        // The same pair of colours for the pickup, on its two cells, as long as no pickup is
        // recorded and no pickup driver is named.
        if (campo == QLatin1String("NOTA_DT_ENTRADA") || campo == QLatin1String("HORA_PASSOURETIRAR")) {
            if (!vazio(cc::HORA_PASSOURETIRAR) && vazio(cc::VENDAITEM_DT_RETIRADA) && !motoristaRetirada) {
                if (p.Agora.addMSecs(-n) > momento(cc::HORA_PASSOURETIRAR)) fundo(CorVermelho, CorBranco);
                if (t(cc::VENDAITEM_AVISOURETIROU) == QLatin1String("S")) fundo(CorAzul, CorBranco);
            }
        }
    }
    // 9. Pickup overdue.
    const bool lavanderia = p.Ramo == QLatin1String("LAVANDERIA");
    // Depends on the company's business and not on the mode. Unlike the rental check by day, this
    // one compares the hour as well.
    if (campo == QLatin1String("NOTA_DT_ENTRADA") &&
        (lavanderia || (p.Ramo == QStringLiteral("COMÉRCIO") && p.EmpresaServico))) {
        const QVariant retirar = linha.Valores[size_t(cc::NOTA_DT_ENTRADA)];
        const QString entregue = t(cc::ENTREGUE);
        // Goods fully delivered or discarded are never late. A laundry's quote also counts; in
        // service commerce only a row with BO_ORCAMENTO "N" does.
        if (!Vazio(retirar) && p.Agora >= retirar.toDateTime() && entregue != QLatin1String("TOTAL") &&
            entregue != QLatin1String("DESCARTADO") && (lavanderia || t(cc::BO_ORCAMENTO) == QLatin1String("N")))
            fundo(CorVermelho, CorBranco);
    }
    // 10. Finished items.
    const QVariant combinacao = linha.Valores[size_t(cc::VENDAITEM_CODCOMBINADA)];
    // An item is finished when it was picked up, when it was swapped and has a combination code
    // above zero, or when it has no size and was delivered. It clears the late colours above, so a
    // finished item stops showing red.
    if (!vazio(cc::VENDAITEM_DT_RETIRADA) ||
        (t(cc::VENDAITEM_TROCOU) == QLatin1String("S") && !Vazio(combinacao) && combinacao.toLongLong() > 0) ||
        (vazio(cc::PROD_TAMANHO) && !vazio(cc::DT_ENTREGOU)))
        fundo(corVendas);
    // 12 to 17.
    if (p.Modo == TModo::Estacionamento && campo == QLatin1String("DT_VENDA")) {
        // A vehicle still inside on its exit day, or after it, has this cell in red; once FIM is
        // filled the warning goes away.
        const QVariant saida = linha.Valores[size_t(cc::DT_VENDA)];
        if (!Vazio(saida) && p.Agora.date() >= saida.toDateTime().date() && aberto) fundo(CorVermelho, CorBranco);
    }
    // Changes only the background, so the font left by the earlier rules remains.
    if (locacao && campo == QLatin1String("COMBINADA") && t(cc::VENDAITEM_RETIROU1) == QLatin1String("S"))
        c.Fundo = CorVermelho;
    // Marks the product cells of a row with no unit assigned; a service that begins with
    // "INFORMAR" is exempt.
    if ((campo == QLatin1String("VENDAITEM_TIPO_RETIRADA") || campo == QLatin1String("SERVICO") ||
         campo == QLatin1String("VENDAITEM_DIASLOCACAO")) &&
        vazio(cc::PROD_APTO) && !t(cc::SERVICO).startsWith(QLatin1String("INFORMAR")))
        fundo(16777088);
    if (campo == QLatin1String("VENDAITEM_TIPO_RETIRADA") && t(cc::MENSALISTA) == QLatin1String("S"))
        c.Fundo = CorFucsia;
    // Paints each cell of the row while the wrong-swaps search is on, over the colours of the
    // rules above.
    if (p.TrocasErradas) fundo(6087888);
    // A returned document that is also excluded ends up in the excluded colour and struck out,
    // because that test runs last.
    if (p.Modo == TModo::Generico) {
        if (t(cc::STATUS) == QStringLiteral("DEVOLUÇÃO")) fundo(4366591);
        if (t(cc::EXCLUIDO) == QLatin1String("S")) fundo(p.Legenda.Excluidas, CorPreto, true);
    }
    // 18, 19. The rental's receivables.
    if (locacao) {
        // An empty BoRecebida also gets the image; only "S" leaves it out.
        if (campo == QLatin1String("VENDAITEM_TIPO_RETIRADA") && p.BoRecebida != QLatin1String("S")) c.Imagem = 3;
        // Stricter than the image: the whole row turns red on white only when there is no
        // receivable, no note number and no monthly customer.
        if (p.BoRecebida.isEmpty() && vazio(cc::NOTA_FISCAL) && t(cc::MENSALISTA) != QLatin1String("S"))
            fundo(CorBranco, CorVermelho);
    }
    // 20.
    if (p.Selecionada) Seleciona(c);
    // The selection comes last so that it covers whichever rule won.
    return c;
}

// Gives the names in index order, which lets a caller find its fields once and then feed
// LinhaCorPorIndice by number.
const std::array<const char*, QtdeCamposCor>& CamposCor() { return kCamposCor; }

// Reads each field once and keeps it twice: the raw value for dates and numbers, the trimmed text
// for comparisons and empty tests.
TLinhaCor LinhaCorPorIndice(const std::function<QVariant(int)>& valor)
{
    TLinhaCor l;
    for (size_t i = 0; i < kCamposCor.size(); ++i) {
        l.Valores[i] = valor(int(i));
        l.Textos[i] = Texto(l.Valores[i]);
    }
    return l;
}

TLinhaCor LinhaCor(const std::function<QVariant(const QString&)>& valor)
{
    return LinhaCorPorIndice([&](int i) { return valor(QLatin1String(kCamposCor[size_t(i)])); });
}

// Reads the whole row for a single cell. TCoresGrade::Cor is the way to paint a grid, since it
// reads a row once for its cells.
TCorCelula CorCelula(const std::function<QVariant(const QString&)>& valor, const TPintura& p)
{
    return CorCelula(LinhaCor(valor), p);
}

// Must run again whenever the painting settings, the time or the rows change. Row -1 makes the
// next Cor read its row, and Selecionada is cleared because the stored colours are those of
// unselected cells.
void TCoresGrade::Inicia(const TPintura& pintura)
{
    p_ = pintura;
    p_.Selecionada = false;
    linha_ = -1;
}

// Returns a cell's colours while keeping one row in memory. Cells asked for row by row cost one
// reading of the values and one run of the rules per distinct field; going back to an earlier row
// reads it again.
TCorCelula TCoresGrade::Cor(int linha, const QString& campo, bool selecionada,
                            const std::function<TLinhaCor()>& valores, const std::function<QString()>& boRecebida)
{
    if (p_.Vazio) return TCorCelula(); // 11, before the selection too
    if (linha != linha_) {
        linha_ = linha;
        valores_ = valores();
        // The receivable is asked for once per row and only in rentals, the one mode whose rules
        // use it. Without the function it stays empty.
        p_.BoRecebida = boRecebida && p_.Modo == TModo::Locacao ? boRecebida() : QString();
        // The stored colours belong to the row before and must go together with its values.
        cores_.fill(std::nullopt);
    }
    size_t k = 0;
    // Finds the field's slot without regard to case. INICIO gets 1; a field no rule names, such as
    // TOTAL_LIQUIDO, runs to the end and gets 10, the slot shared by the others.
    while (k < kCamposDasRegras.size() && campo.compare(QLatin1String(kCamposDasRegras[k]), Qt::CaseInsensitive) != 0)
        ++k;
    std::optional<TCorCelula>& cor = cores_[k];
    if (!cor) {
        // The shared slot is worked out with an empty field, so no rule for a particular cell can
        // apply. A new rule in CorCelula that tests a field needs that field in kCamposDasRegras,
        // or it never takes effect here.
        p_.Campo = k < kCamposDasRegras.size() ? QLatin1String(kCamposDasRegras[k]) : QLatin1String();
        cor = CorCelula(valores_, p_);
    }
    TCorCelula c = *cor;
    // Applied to the copy, so the stored colour is still right when the cell loses the selection.
    if (selecionada) Seleciona(c);
    return c;
}

// The length after trimming decides: 11 characters are formatted as a CPF, 14 as a CNPJ, and
// another length gives an empty text.
QString TextoCpfCnpj(const QString& valor)
{
    const QString v = valor.trimmed();
    if (v.size() == 11) return FuncoesU::FormatCpf(v);
    if (v.size() == 14) return FuncoesU::FormatCnpj(v);
    return QString();
}

QString TSoma::TextoTotal() const { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), Total); }
// At least three digits: 7 rows show as "007".
QString TSoma::TextoQtde() const { return rtl::FormatFloat(QStringLiteral("000"), Qtde); }

TSoma SomaGrade(const std::vector<QVariant>& totais)
{
    TSoma s;
    for (auto it = totais.rbegin(); it != totais.rend(); ++it) {
        // An empty total adds nothing, but its row is still counted below: 10, null and 5 give a
        // total of 15 and a count of 3.
        if (!Vazio(*it)) s.Total += rtl::Currency(it->toDouble());
        ++s.Qtde;
    }
    return s;
}

// Accepts both year lengths, the four-digit one first. A text that fits neither comes back as an
// invalid date, which the caller has to test.
QDate DataCampo(const QString& texto)
{
    const QString t = texto.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (d.isValid()) return d;
    // Qt reads a two-digit year in the 1900s, so "05/03/24" arrives as 1924 and becomes 2024
    // below.
    d = QDate::fromString(t, QStringLiteral("dd/MM/yy"));
    // Two-digit years read in this century, as the date fields are typed.
    if (d.isValid() && d.year() < 2000) d = d.addYears(100);
    return d;
}

// Checks the two period fields in the order they are typed and reports the first problem, or the
// text for the period box.
TPeriodoOk PeriodoOk(const QString& de, const QString& ate)
{
    using R = TPeriodoOk::TResultado;
    // An untouched field may still hold its slashes, so "  /  /  " counts as blank.
    auto semData = [](const QString& s) { return QString(s).remove(QLatin1Char('/')).trimmed().isEmpty(); };
    TPeriodoOk r;
    // One blank field is enough to return the default result, before either date is checked for
    // validity.
    if (semData(de) || semData(ate)) return r;
    const QDate d1 = DataCampo(de);
    if (!d1.isValid()) return {R::Invalido1, {}};
    const QDate d2 = DataCampo(ate);
    if (!d2.isValid()) return {R::Invalido2, {}};
    // Equal dates pass, which gives a period of one day.
    if (d1 > d2) return {R::Invertido, {}};
    // Years are written in full: "01/02/24" and "15/02/24" give "01/02/2024 A 15/02/2024".
    return {R::Ok, d1.toString(QStringLiteral("dd/MM/yyyy")) + " A " + d2.toString(QStringLiteral("dd/MM/yyyy"))};
}

// Builds the query for the months that have documents in the given direction. Today's month is
// added by the union, so the tree has it even with no sale yet; if it has sales the month comes
// twice, and NosArvore drops the repetition.
TPesquisa MontaArvore(bool entradas, const QDate& hoje)
{
    TPesquisa p;
    p.Linhas << "select"
             << "distinct"
             << "EXTRACT(MONTH FROM venda.dt_venda) as mes,EXTRACT(YEAR FROM venda.dt_venda) as ano from venda"
             << "where venda.entrada_saida=:pEntradaSaida"
             << "UNION ALL"
             << "select cast(:pMesHoje as smallint), cast(:pAnoHoje as smallint) from rdb$database"
             << "order by 2 desc, 1 DESC";
    // The names must match the placeholders in the text above.
    p.Parametros.emplace_back(QStringLiteral("pEntradaSaida"),
                              entradas ? QStringLiteral("ENTRADA") : QStringLiteral("SAÍDA"));
    p.Parametros.emplace_back(QStringLiteral("pMesHoje"), hoje.month());
    p.Parametros.emplace_back(QStringLiteral("pAnoHoje"), hoje.year());
    return p;
}

TArvore NosArvore(const std::vector<std::pair<int, int>>& mesAno, const QDate& hoje)
{
    TArvore a;
    a.Nos.push_back({QStringLiteral("TODOS"), -1});
    // -1 matches no real month or year, so the first pair always opens a year and a month.
    int ano = -1, mes = -1, noAno = 0;
    for (auto [m, y] : mesAno) {
        if (y != ano) {
            a.Nos.push_back({QString::number(y), 0});
            noAno = int(a.Nos.size()) - 1;
        }
        // The year is compared too, because 12/2023 followed by 12/2022 is a new month with the
        // same number.
        if (m != mes || y != ano) {
            a.Nos.push_back({QStringLiteral("%1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(y), noAno});
            // Atual is the index of today's month in Nos; in the example above, a day in March
            // 2024 gives 2.
            if (m == hoje.month() && y == hoje.year()) a.Atual = int(a.Nos.size()) - 1;
        }
        ano = y;
        mes = m;
    }
    return a;
}

// A month of zero or less means the whole year. Otherwise the period ends on the month's real last
// day: (2, 2024) gives "01/02/24" and "29/02/24".
std::pair<QString, QString> PeriodoMotoristas(int mes, int ano)
{
    const QDate de = mes <= 0 ? QDate(ano, 1, 1) : QDate(ano, mes, 1);
    const QDate ate = mes <= 0 ? QDate(ano, 12, 31) : QDate(ano, mes, de.daysInMonth());
    return {de.toString(QStringLiteral("dd/MM/yy")), ate.toString(QStringLiteral("dd/MM/yy"))};
}

} // namespace PesqVendaRules
