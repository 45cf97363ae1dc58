// The company settings screen's tabs and their controls.

#include "core/cadEmpresaRules.h"
#include "core/cadEmpresaU.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

using namespace cadEmpresaRules;

namespace {

// VCL edit masks have three parts: the pattern, whether literals are kept in the text (1) or
// dropped (0), and the character shown for an empty position. This one keeps the dot, so typing
// 5102 yields "5.102", the form CfopCode produces. Changing the 1 to 0 would yield "5102" and no
// longer agree with stored codes.
const char* const kCfopMask = "!9.999;1; ";
// Up to three digits and no literals, so the 0 in the second part changes nothing here. Each 9 is
// an optional digit, so the mask also lets shorter codes through.
const char* const kCstMask = "999;0; ";
// The doubled backslashes reach the mask as single ones and make the parentheses literals. C is an
// optional character and each 0 a required digit, so the part after the area code has seven or
// eight characters. The 1 keeps parentheses and hyphen in the column, unlike the CEP, CPF and CNPJ
// masks below, which keep digits alone.
const char* const kPhoneMask = "!\\(99\\)C000-0000;1;_";
// Day and month positions are optional digits, while the two year digits are required. The slashes
// stay in the text, so the field receives a date such as "05/03/24" and not a bare run of digits.
const char* const kDateMask = "!99/99/00;1;_";

} // namespace

// The label is always 18 pixels high, which is the same 18 that Edit, Combo and Memo add to their
// top to place the control right below it. Change one and the others must follow. It returns the
// label so that callers with longer texts can turn on word wrap and raise the height.
TLabel* TCadEmpresaF::Caption(QWidget* parent, const QString& caption, int left, int top, int width)
{
    auto* l = new TLabel(parent);
    l->SetCaption(caption);
    l->SetBounds(left, top, width, 18);
    return l;
}

// Makes a field of the company row and registers it twice: in fields_ under its column, for lookup
// by name, and in inputs_ with the other input controls. The data source is handed over as it
// stands at this moment, so dsEmpresa has to be set before any tab is built. A column must be used
// once, since a second control for it would replace the first in fields_.
TDBEdit* TCadEmpresaF::Edit(QWidget* parent, const QString& column, const QString& caption, int left, int top,
                            int width, const QString& mask)
{
    // The label gets 40 pixels more than the field, so a caption can be longer than a narrow
    // field: a 60-pixel field has a 100-pixel label. With an empty caption no label is made, but
    // the 18 pixels below are still added.
    if (!caption.isEmpty()) Caption(parent, caption, left, top, width + 40);
    auto* e = new TDBEdit(parent);
    e->SetName(QStringLiteral("DBEdit_") + column);
    e->SetDataSource(dsEmpresa);
    e->SetDataField(column);
    if (!mask.isEmpty()) e->SetEditMask(mask);
    // `top` is the top of the caption, not of the field: a call with 5 puts the field at 23.
    // Callers that draw their own labels pass 18 less to land on the row they want.
    e->SetBounds(left, top + 18, width, 24);
    fields_[column] = e;
    inputs_.push_back(e);
    return e;
}

// A check box carries its own caption, so `top` is used as given, without the 18-pixel step of
// Edit. To stand level with an edit in the same row the caller adds the 18 itself: the Fax box at
// 207 matches the phone fields called with 189.
TDBCheckBox* TCadEmpresaF::Check(QWidget* parent, const QString& column, const QString& caption, int left, int top,
                                 int width)
{
    auto* c = new TDBCheckBox(parent);
    c->SetName(QStringLiteral("DBCheck_") + column);
    c->SetCaption(caption);
    // The flag columns hold the letters S and N. A column with another pair of values must have
    // both replaced on the returned control, as BuildPreferencias does for one flag.
    c->ValueChecked = QStringLiteral("S");
    c->ValueUnchecked = QStringLiteral("N");
    c->SetDataSource(dsEmpresa);
    c->SetDataField(column);
    c->SetBounds(left, top, width, 22);
    fields_[column] = c;
    inputs_.push_back(c);
    return c;
}

// A list for columns whose value is the item text itself; there is no separate stored value as in
// the radio groups. Rewording an item in the rules' lists therefore changes what is saved and
// leaves older rows with a text the list no longer has.
TDBComboBox* TCadEmpresaF::Combo(QWidget* parent, const QString& column, const QString& caption,
                                 const QStringList& items, int left, int top, int width)
{
    if (!caption.isEmpty()) Caption(parent, caption, left, top, width + 40);
    auto* c = new TDBComboBox(parent);
    c->SetName(QStringLiteral("DBCombo_") + column);
    // A drop-down list takes no free typing, so the user can pick nothing but the given items.
    c->SetStyle(csDropDownList);
    c->Items().AddStrings(items);
    c->SetDataSource(dsEmpresa);
    c->SetDataField(column);
    c->SetBounds(left, top + 18, width, 24);
    fields_[column] = c;
    inputs_.push_back(c);
    // Lists are registered a third time, in lists_, on top of fields_ and inputs_. The lookup
    // boxes and radio groups built by hand below do not go there, so code that walks lists_ meets
    // plain combo boxes.
    lists_.push_back(c);
    return c;
}

// Works like Edit, but the label is exactly as wide as the memo, and `height` counts the memo
// alone. The space taken is 18 pixels more: a memo called with top 373 and height 110 runs from
// 391 to 501.
TDBMemo* TCadEmpresaF::Memo(QWidget* parent, const QString& column, const QString& caption, int left, int top,
                            int width, int height)
{
    if (!caption.isEmpty()) Caption(parent, caption, left, top, width);
    auto* m = new TDBMemo(parent);
    m->SetName(QStringLiteral("DBMemo_") + column);
    m->SetDataSource(dsEmpresa);
    m->SetDataField(column);
    // The typed text is capped at 5000 characters, the same for each memo made here, whatever the
    // column.
    m->SetMaxLength(5000);
    m->SetBounds(left, top + 18, width, height);
    fields_[column] = m;
    inputs_.push_back(m);
    return m;
}

// Builds the page control, then all its sheets, then the content of each. The sheets have to come
// first because every Build method uses its ts member as the parent of its controls. The method is
// meant to run once per form: a second run would make the controls again and append them a second
// time to inputs_, lists_, cfopEdits_ and the image lists.
void TCadEmpresaF::BuildTabs()
{
    PageControl1 = new TPageControl(this);
    PageControl1->SetName(QStringLiteral("PageControl1"));
    PageControl1->SetBounds(5, 48, 1110, 681);
    // The tabs appear in the order in which this lambda is called, so moving a call below moves
    // the tab on the screen. The order of the Build calls further down has no such effect.
    auto tab = [this](const QString& name, const QString& caption) {
        auto* t = new TTabSheet(PageControl1);
        t->SetName(name);
        t->SetCaption(caption);
        return t;
    };
    tsDados = tab(QStringLiteral("tsDados"), QStringLiteral("Dados Cadastrais"));
    tsContas = tab(QStringLiteral("tsContas"), QStringLiteral("Contas Bancárias"));
    tsContabilista = tab(QStringLiteral("tsContabilista"), QStringLiteral("Contabilista"));
    tsPreferencias = tab(QStringLiteral("tsPreferencias"), QStringLiteral("Preferências"));
    tsNFe = tab(QStringLiteral("tsNFe"), QStringLiteral("NF-e"));
    tsNFSe = tab(QStringLiteral("tsNFSe"), QStringLiteral("NFS-e"));
    tsPromocao = tab(QStringLiteral("tsPromocao"), QStringLiteral("Promoção / Troco Solidário"));
    tsPosto = tab(QStringLiteral("tsPosto"), QStringLiteral("Posto"));
    tsWeb = tab(QStringLiteral("tsWeb"), QStringLiteral("Web"));
    tsPontos = tab(QStringLiteral("tsPontos"), QStringLiteral("Pontos"));
    tsImagens = tab(QStringLiteral("tsImagens"), QStringLiteral("Imagens"));
    BuildDados();
    BuildContas();
    BuildContabilista();
    BuildPreferencias();
    BuildNFe();
    BuildNFSe();
    BuildPromocao();
    BuildPosto();
    BuildWeb();
    BuildPontos();
    BuildImagens();
}

// Lays the page out in two halves: company data from 10 to 530 pixels, tax data from 550 to 1095.
// Field rows are 46 pixels apart, made of 18 for the caption, 24 for the field and 4 of gap; a
// field added in between must keep to that step or push down all that follows, as the positions
// are absolute.
void TCadEmpresaF::BuildDados()
{
    QWidget* p = tsDados;
    DBEditCodigo = Edit(p, QStringLiteral("COD_EMPRESA"), QStringLiteral("Código"), 10, 5, 70);
    DBEditRazao = Edit(p, QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social*"), 90, 5, 440);
    Edit(p, QStringLiteral("FANTASIA"), QStringLiteral("Fantasia*"), 10, 51, 300);
    Edit(p, QStringLiteral("NOME_ETIQUETA"), QStringLiteral("Nome Etiqueta Produto"), 320, 51, 210);
    DBEditEndereco = Edit(p, QStringLiteral("ENDERECO"), QStringLiteral("Endereço"), 10, 97, 320);
    Edit(p, QStringLiteral("NR"), QStringLiteral("Nº"), 340, 97, 60);
    Edit(p, QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento"), 410, 97, 120);
    Edit(p, QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), 10, 143, 200);
    // No helper covers lookup boxes, so label and box are placed by hand with the usual step: the
    // label at 143, the box at 161, level with the Bairro and Estado fields. The box is also added
    // to inputs_ by hand.
    Caption(p, QStringLiteral("Cidade"), 220, 143, 230);
    DBLookupCidade = new TDBLookupComboBox(p);
    DBLookupCidade->SetName(QStringLiteral("DBLookupCidade"));
    DBLookupCidade->SetDataSource(dsEmpresa);
    DBLookupCidade->SetDataField(QStringLiteral("EMPRESA_CONT_COD_IBGE"));
    DBLookupCidade->SetBounds(220, 161, 230, 24);
    inputs_.push_back(DBLookupCidade);
    Combo(p, QStringLiteral("ESTADO"), QStringLiteral("Estado"), States(), 460, 143, 70);
    // The 0 in the middle part drops the punctuation, so the column receives the eight digits
    // without dot and hyphen. The phone fields of the next lines do the reverse and keep theirs.
    Edit(p, QStringLiteral("CEP"), QStringLiteral("CEP"), 10, 189, 100, QStringLiteral("99.999-999;0;_"));
    Edit(p, QStringLiteral("TELEFONE"), QStringLiteral("Telefone"), 120, 189, 130, QString::fromLatin1(kPhoneMask));
    Edit(p, QStringLiteral("CELULAR"), QStringLiteral("Celular"), 260, 189, 130, QString::fromLatin1(kPhoneMask));
    Check(p, QStringLiteral("FAX_SN"), QStringLiteral("Fax"), 400, 207, 80);
    Edit(p, QStringLiteral("EMAIL"), QStringLiteral("Email"), 10, 235, 300);
    // The mask shows the punctuation but hands over the digits alone, up to 14. Its positions are
    // all optional, so it does not by itself force a full number, nor does it look at the check
    // digits; that takes InvalidCnpj.
    DBEditCnpj = Edit(p, QStringLiteral("CNPJ"), QStringLiteral("C.N.P.J."), 320, 235, 210,
                      QStringLiteral("99.999.999/9999-99;0;_"));
    Edit(p, QStringLiteral("IE"), QStringLiteral("Inscr. Estadual"), 10, 281, 150);
    Edit(p, QStringLiteral("IM"), QStringLiteral("Inscr. Municipal"), 170, 281, 140);
    Edit(p, QStringLiteral("RNTRC"), QStringLiteral("RNTRC"), 320, 281, 100);
    Edit(p, QStringLiteral("CIOT_NR"), QStringLiteral("Número CIOT"), 430, 281, 100);
    Edit(p, QStringLiteral("EMAIL_ACOMPANHAMENTO"), QStringLiteral("Email 1 Acompanhamento Caixa"), 10, 327, 255);
    Edit(p, QStringLiteral("EMAIL_ACOMPANHAMENTO2"), QStringLiteral("Email 2 Acompanhamento Caixa"), 275, 327, 255);
    Memo(p, QStringLiteral("EMP_OBSERVACAO"), QStringLiteral("Observações"), 10, 373, 520, 110);

    Combo(p, QStringLiteral("CRT"), QStringLiteral("Código de Regime Tributário"), TaxRegimes(), 550, 5, 545);
    Combo(p, QStringLiteral("CRT_ESP"), QStringLiteral("Código de Regime Tributário Especial"), SpecialTaxRegimes(),
          550, 51, 545);
    // Here the literals are kept: four digits, hyphen, one digit, slash and two digits make nine
    // characters in the column. Code that compares the value with a plain seven-digit code must
    // strip the punctuation first.
    DBEditCnae = Edit(p, QStringLiteral("CNAE_FISCAL_CODIGO"), QStringLiteral("CNAE"), 550, 97, 100,
                      QStringLiteral("!9999-9/99;1; "));
    // Shows the CNAE column of the same data set beside the code and accepts no typing, which is
    // why it goes into neither fields_ nor inputs_. The data set has to supply that column next to
    // CNAE_FISCAL_CODIGO.
    DBTextCnae = new TDBText(p);
    DBTextCnae->SetName(QStringLiteral("DBTextCnae"));
    DBTextCnae->SetDataSource(dsEmpresa);
    DBTextCnae->SetDataField(QStringLiteral("CNAE"));
    DBTextCnae->SetBounds(660, 119, 435, 20);
    // Two columns belong together here: this list saves the bracket's text, and the field made
    // next holds the percentage. RateOfBracket is the link from the first to the second. Both
    // controls are kept as members so that they can be reached without a search by column.
    DBComboBoxFaixa =
        Combo(p, QStringLiteral("ANEXOII_SECAOI_TANELAI_DESC"),
              QStringLiteral("Estimativa ICMS (Anexo II Seção I Tabela1)"), RevenueBrackets(), 550, 143, 330);
    DBEditIcmsSt = Edit(p, QStringLiteral("ANEXOII_SECAOI_TANELAI"), QStringLiteral("%ICMSST"), 890, 143, 70);
    Edit(p, QStringLiteral("EMPRESA_ALIQ_CRED_ICMS"), QStringLiteral("Alíquota de Crédito de ICMS:"), 550, 189, 150);
    Edit(p, QStringLiteral("EMPRESA_MVA"), QStringLiteral("Cálculo MVA"), 760, 189, 90);
    Edit(p, QStringLiteral("VERSAO_NFE"), QStringLiteral("Versão NF-e:"), 870, 189, 100)->SetMaxLength(8);
    Edit(p, QStringLiteral("VERSAO_CTE"), QStringLiteral("Versão CT-e:"), 985, 189, 100)->SetMaxLength(8);

    // The CFOP and CST grid: a row per operation, CFOP and the two CSTs without and with
    // substitution.
    const int top = 240, rowHeight = 28, labelWidth = 182, cell = 56;
    // The six headings follow the order of Row::columns below. With a cell of 56 and a gap of 2
    // the columns are 58 apart, so the fourth starts at 550 + 182 + 3 * 58 = 906, which is also
    // where the "C/Subst." title stands.
    const char* headers[] = {"CFOP", "Simples", "Normal", "CFOP", "Simples", "Normal"};
    Caption(p, QStringLiteral("S/Subst."), 550 + labelWidth, top, 3 * (cell + 2));
    Caption(p, QStringLiteral("C/Subst."), 550 + labelWidth + 3 * (cell + 2), top, 3 * (cell + 2));
    for (int c = 0; c < 6; ++c)
        Caption(p, QString::fromLatin1(headers[c]), 550 + labelWidth + c * (cell + 2), top + 16, cell);
    // One grid line. The position in `columns` carries the meaning: slots 0 and 3 are CFOP codes,
    // the others CST codes, and 0 to 2 are without substitution. A null pointer leaves the cell
    // empty and keeps the following ones in place, so a column must never be moved up to fill a
    // gap.
    struct Row {
        const char* caption;
        const char* columns[6];
    } rows[] = {
        {"Venda no Estado",
         {"COD_CFOP", "CST_VENDA", "CST_VENDA_REGIMENORMAL", "COD_CFOP_SBST", "CST_VENDA_SBT",
          "CST_VENDA_SBT_REGIMENORMAL"}},
        {"Compra no Estado",
         {"COD_CFOP_COMPRA_DENTRO", "CST_COMPRA", nullptr, "COD_CFOP_COMPRA_DENTRO_SBT", "CST_COMPRA_SBT", nullptr}},
        {"Dev.de Venda no Estado", {"COD_CFOP_DEV_VENDA_DENTRO", nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"Dev.de Compra no Estado", {"COD_CFOP_DEV_COMPRA_DENTRO", nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"Venda fora do Estado",
         {"COD_CFOP_VENDA_FORA", "CST_VENDA_FORA", "CST_VENDA_FORA_REGIMENORMAL", "COD_CFOP_VENDA_FORA_SBST",
          "CST_VENDA_FORA_SBT", "CST_VENDA_FORA_SBT_REGIMENORMAL"}},
        {"Compra fora do Estado",
         {"COD_CFOP_COMPRA_FORA", "CST_COMPRA_FORA", nullptr, "COD_CFOP_COMPRA_FORA_SBST", "CST_COMPRA_FORA_SBT",
          nullptr}},
        {"Dev.Venda fora do Estado", {"COD_CFOP_DEV_VENDA_FORA", nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"Dev.Compra fora do Estado", {"COD_CFOP_DEV_COMPRA_FORA", nullptr, nullptr, nullptr, nullptr, nullptr}},
    };
    // The first row starts at 276, just below the column headings, which end at 274. From here on
    // y is the running top of the next row, and its final value also places the two group boxes
    // under the grid.
    int y = top + 36;
    for (const Row& r : rows) {
        // The 18-pixel label is moved down by 3 to stand centred beside the 24-pixel field. The
        // captions have accents or may get them, so they are read as UTF-8; column names are plain
        // ASCII, for which Latin-1 gives the same result.
        Caption(p, QString::fromUtf8(r.caption), 550, y + 3, labelWidth);
        for (int c = 0; c < 6; ++c) {
            if (!r.columns[c]) continue;
            // The slot alone decides the mask: CFOP with its dot at 0 and 3, three-digit CST
            // elsewhere. For c = 4 the field starts at 550 + 182 + 4 * 58 = 964 and gets the CST
            // mask.
            const bool cfop = c == 0 || c == 3;
            // There is no caption, so y - 18 cancels the step that Edit adds and the field lands
            // exactly on y.
            TDBEdit* e = Edit(p, QString::fromLatin1(r.columns[c]), QString(), 550 + labelWidth + c * (cell + 2),
                              y - 18, cell, QString::fromLatin1(cfop ? kCfopMask : kCstMask));
            // Despite its name, the list holds the CST fields too. Code that walks it and wants
            // CFOP codes alone has to tell them apart by column, for example with MainCfopColumns.
            cfopEdits_.push_back(e);
        }
        y += rowHeight;
    }
    // The lambda captures y by reference and is called after the loop, when the eight rows have
    // brought it from 276 to 500. Both boxes therefore start at 508. Called earlier, they would
    // cover the grid; a ninth row would move them down by 28.
    auto sideGroup = [&](const QString& caption, int left, const char* inCfop, const char* inCst, const char* outCfop,
                         const char* outCst) {
        auto* g = vcl::Make<TGroupBox>(p, QString(), caption, {left, y + 8, 270, 96});
        Caption(g, QStringLiteral("CFOP"), 110, 18, 60);
        Caption(g, QStringLiteral("CST/CSOSN"), 180, 18, 80);
        Caption(g, QStringLiteral("Dentro Estado.:"), 8, 40, 100);
        Caption(g, QStringLiteral("Fora do Estado:"), 8, 68, 100);
        // Positions are now relative to the box. Edit turns 20 and 48 into field tops of 38 and
        // 66, two pixels above the labels at 40 and 68. The fields join cfopEdits_ in the order
        // inside CFOP, inside CST, outside CFOP, outside CST.
        cfopEdits_.push_back(
            Edit(g, QString::fromLatin1(inCfop), QString(), 110, 20, cell, QString::fromLatin1(kCfopMask)));
        cfopEdits_.push_back(
            Edit(g, QString::fromLatin1(inCst), QString(), 180, 20, cell, QString::fromLatin1(kCstMask)));
        cfopEdits_.push_back(
            Edit(g, QString::fromLatin1(outCfop), QString(), 110, 48, cell, QString::fromLatin1(kCfopMask)));
        cfopEdits_.push_back(
            Edit(g, QString::fromLatin1(outCst), QString(), 180, 48, cell, QString::fromLatin1(kCstMask)));
    };
    // The boxes are 270 wide, so the one at 550 ends at 820 and the one at 825 ends at 1095, the
    // right edge of the fields above.
    sideGroup(QStringLiteral("Produtos Industrializados p/ Cons.Final"), 550, "COD_CFOP_IND", "CST_VENDA_IND",
              "COD_CFOP_VENDA_FORA_IND", "CST_VENDA_FORA_IND");
    sideGroup(QStringLiteral("Produtos Industrializados p/ Revenda"), 825, "COD_CFOP_IND_REVENDA",
              "CST_VENDA_IND_REVENDA", "COD_CFOP_FORA_IND_REVENDA", "CST_VENDA_FORA_IND_REVENDA");
}

// The one page bound to dsContas: it lists the accounts, while the other pages with data fields
// edit the company row. The grid is not added to inputs_ or fields_, so whatever is done to those
// lists does not touch it.
void TCadEmpresaF::BuildContas()
{
    DBGridContas = new TDBGrid(tsContas);
    DBGridContas->SetName(QStringLiteral("DBGridContas"));
    DBGridContas->SetBounds(10, 10, 1085, 640);
    DBGridContas->SetDataSource(dsContas);
    // Nothing is typed into the grid. Together with row selection this makes it a list from which
    // an account is picked, and the context menu below offers the changes.
    DBGridContas->SetReadOnly(true);
    DBGridContas->SetOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgRowSelect);
    DBGridContas->AddColumn(QStringLiteral("NOME_BANCO"), QStringLiteral("Banco"), 220);
    // Two columns carry the same heading: DIGITO stands after the branch number and DIGITO2 after
    // the account number. Their place is all that tells them apart for the user, so each must stay
    // right behind its number.
    DBGridContas->AddColumn(QStringLiteral("AGENCIA"), QStringLiteral("Agência"), 90);
    DBGridContas->AddColumn(QStringLiteral("DIGITO"), QStringLiteral("Dígito"), 60);
    DBGridContas->AddColumn(QStringLiteral("CONTA"), QStringLiteral("Conta"), 120);
    DBGridContas->AddColumn(QStringLiteral("DIGITO2"), QStringLiteral("Dígito"), 60);
    DBGridContas->AddColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 160);
    DBGridContas->AddColumn(QStringLiteral("TITULAR"), QStringLiteral("Titular"), 330);
    // The menu is attached to the grid itself and so opens there and not on the rest of the page.
    // The three items are kept as members because this method gives them no more than a caption.
    PopupMenuContas = new TPopupMenu(DBGridContas);
    mnCadastrarConta = PopupMenuContas->Add(QStringLiteral("&Cadastrar Conta"));
    mnAlterarConta = PopupMenuContas->Add(QStringLiteral("&Alterar Cadastro"));
    mnExcluirConta = PopupMenuContas->Add(QStringLiteral("&Excluir Conta"));
    DBGridContas->SetPopupMenu(PopupMenuContas);
}

// Fills the accountant's page from columns of the company row, so it has no data source of its own
// and is saved together with the company.
void TCadEmpresaF::BuildContabilista()
{
    QWidget* p = tsContabilista;
    DBEditContNome = Edit(p, QStringLiteral("EMPRESA_CONT_NOME"), QStringLiteral("Nome"), 10, 10, 420);
    DBEditContNome->SetMaxLength(60);
    // As with the company's CNPJ, the punctuation is for display and the column gets digits, up to
    // 11 here and up to 14 for the office's number below.
    DBEditContCpf = Edit(p, QStringLiteral("EMPRESA_CONT_CPF"), QStringLiteral("C.P.F."), 440, 10, 140,
                         QStringLiteral("999.999.999-99;0;_"));
    Edit(p, QStringLiteral("EMPRESA_CONT_CRC"), QStringLiteral("CRC"), 590, 10, 140);
    DBEditContCnpj = Edit(p, QStringLiteral("EMPRESA_CONT_CNPJ_ESCR"), QStringLiteral("C.N.P.J. do Escritório"), 740,
                          10, 170, QStringLiteral("99.999.999/9999-99;0;_"));
    Edit(p, QStringLiteral("EMPRESA_CONT_ENDERECO"), QStringLiteral("Endereço do contabilista ou do escritório"), 10,
         56, 420);
    Edit(p, QStringLiteral("EMPRESA_CONT_NUMERO"), QStringLiteral("Número"), 440, 56, 80);
    Edit(p, QStringLiteral("EMPRESA_CONT_COMPLEMENTO"), QStringLiteral("Complemento"), 530, 56, 200);
    Edit(p, QStringLiteral("EMPRESA_CONT_BAIRRO"), QStringLiteral("Bairro"), 740, 56, 200);
    Edit(p, QStringLiteral("EMPRESA_CONT_CEP"), QStringLiteral("CEP"), 10, 102, 100, QStringLiteral("99.999-999;0;_"));
    Edit(p, QStringLiteral("EMPRESA_CONT_TELEFONE"), QStringLiteral("Telefone"), 120, 102, 130,
         QString::fromLatin1(kPhoneMask));
    Check(p, QStringLiteral("EMPRESA_CONT_FAX_SN"), QStringLiteral("Fax"), 260, 120, 80);
    Edit(p, QStringLiteral("EMPRESA_CONT_EMAIL"), QStringLiteral("Email"), 350, 102, 330);
    Caption(p, QStringLiteral("Estado*"), 10, 148);
    // Placed by hand like the company's city, with the box 18 below its label. A state must be
    // chosen through its code column here, not through a two-letter text as in the ESTADO list.
    DBLookupContEstado = new TDBLookupComboBox(p);
    DBLookupContEstado->SetName(QStringLiteral("DBLookupContEstado"));
    DBLookupContEstado->SetDataSource(dsEmpresa);
    DBLookupContEstado->SetDataField(QStringLiteral("EMPRESA_CONT_COD_ESTADO"));
    DBLookupContEstado->SetBounds(10, 166, 250, 24);
    Caption(p, QStringLiteral("Cidade"), 270, 148);
    DBLookupContCidade = new TDBLookupComboBox(p);
    DBLookupContCidade->SetName(QStringLiteral("DBLookupContCidade"));
    DBLookupContCidade->SetDataSource(dsEmpresa);
    DBLookupContCidade->SetDataField(QStringLiteral("EMPRESA_CONT_COD_IBGE"));
    DBLookupContCidade->SetBounds(270, 166, 300, 24);
    // Edit and its sisters would have registered the controls; for hand-made lookups both
    // registrations are written out. Leave one out and the control is missed by code that finds
    // fields by column or walks the inputs.
    fields_[QStringLiteral("EMPRESA_CONT_COD_ESTADO")] = DBLookupContEstado;
    fields_[QStringLiteral("EMPRESA_CONT_COD_IBGE")] = DBLookupContCidade;
    inputs_.push_back(DBLookupContEstado);
    inputs_.push_back(DBLookupContCidade);
}

// Arranges the page as three columns of check boxes on the left, number and path fields under them
// from 450 down, and on the right, from 832, the line of business with the groups it governs.
void TCadEmpresaF::BuildPreferencias()
{
    QWidget* p = tsPreferencias;
    // Pairs of column name and caption; the place in the table decides the place on the screen,
    // filled downwards and then to the right. There are 57 entries, exactly three columns of 19.
    // One more would give column 3 and read past the end of the arrays in the loop, so the layout
    // must grow before the table does.
    const char* flags[][2] = {
        {"EMPRESA_BO_ESTOQUE_FISCAL", "Controlar Estoq. Fiscal"},
        {"EMPRESA_BO_CUPOMFISCAL", "Cupom Fiscal na Venda"},
        {"EMPRESA_MINICUPOM", "Mini Cupom não fiscal na venda"},
        {"EMPRESA_BO_SEMLOGO", "Venda/compra logo simples"},
        {"EMPRESA_SERVICO", "Empresa de Serviços"},
        {"EMPRESA_FICHACAIXA", "Imp. Ficha após Venda"},
        {"EMPRESA_CONTROLA_COMISSAO", "Controla Comissão na Venda"},
        {"COMISSAO_INDICACAO", "Comissao por indicação"},
        {"EMPRESA_PERGUNTARQUEMPAGOU", "Perguntar quem pagou/recebeu"},
        {"EMPRESA_COMISSAO_PDV", "Controla Acompanhante no PDV"},
        {"EMPRESA_COMANDA", "PDV com número da mesa 1º"},
        {"SOMENTEMESA", "Nº de Mesa Obrigatório"},
        {"EMPRESA_FICHA", "Controla ficha de funcionário"},
        {"EMPRESA_IMPRIME_GRUPO", "Total de itens no PDV"},
        {"EMPRESA_APRAZOAUTOMATICO", "PDV marcar a prazo automático"},
        {"EMPRESA_VENDEDOR_PDV", "PDV com vendedor"},
        {"EMPRESA_VENDEDOR_OBRIGATORIO", "PDV vendedor obrigatório"},
        {"EMPRESA_SOMENTEAVISTA", "PDV somente à vista"},
        {"PDVNUMERADO", "PDV com número da venda"},
        {"PDV_NAOCADASTRADO", "PDV parar sem produto"},
        {"AUTOATENDIMENTO", "Autoatendimento no PDV"},
        {"EMPRESA_KIDS", "Tempo Kids (PDV)"},
        {"EMPRESA_UPPERCASE", "Permitir maiúsculas e minúsc."},
        {"EMPRESA_FANTASIA", "Exibir Fantasia do cliente"},
        {"EMPRESA_NFEAPENASFISCAL", "Gerar nfe apenas Fiscal"},
        {"EMPRESA_CAIXAZERAAUTOMATICO", "Zera caixa ao virar o dia"},
        {"EMPRESA_RECIBOVENDA", "Perguntar recibo na venda"},
        {"EMP_IMPCANCELAMENTO", "Imprimir/Motivo Cancelamento"},
        {"EMPRESA_SEMESTOQUE", "Vender somente com estoque disponível"},
        {"NAOCONTROLAESTOQUE", "Não Controla Estoque"},
        {"EMPRESA_DESCONTOPORCLIENTE", "Desconto por cliente"},
        {"EXIGIRPLACA", "Exigir placa na venda"},
        {"JUROSIMPRESSAO", "Mostrar Juros na impressão da venda"},
        {"CAIXA_DEPARTAMENTO", "Caixa por departamento"},
        {"CAIXAPORUSUARIO", "Caixa por usuário"},
        {"EMPRESA_CAIXA2ADM", "Excluir caixa com 2 administradores"},
        {"DESCRICAOCAIXA", "Alt.Desc.Caixa ao baixar"},
        {"APROVARAPRAZO", "Aprovar todas contas à prazo"},
        {"CONTADOR_MAQUINA", "Cont. Máquina Fechamento"},
        {"PERMITIR_MESMA_OS", "Permitir mesma OS"},
        {"SENHABANCARIA", "Login Banco"},
        {"RECEBER_CARTAOEMPRESA", "Utiliza Cartão Empresa"},
        {"EMPRESA_IMPGRUPOCAIXA", "Grupo c/ Impressora por caixa"},
        {"EMPRESA_USAFILA", "Usa Fila de Impressão"},
        {"EMPRESA_F7DETALHADO", "F7 da conta detalhado"},
        {"EMPRESA_VENDABOLETO", "Número da venda no Boleto"},
        {"EMPRESA_FORN_VENDA", "Fornecedor na Venda"},
        {"EMPRESA_SEPARARCNPJ", "Separar XML por CNPJ"},
        {"QUESTIONARBAIXAENTRADA", "Importar Entrada Alterar Somente Fiscal"},
        {"FATOR1", "Imp.Entrada Fator Conv. 1"},
        {"CODFORNECEDOR", "Prod.sugerir codigo fornecedor"},
        {"ULTIMOCUSTO", "Considerar custo última compra"},
        {"SEMNCM", "Aceitar NCM 00000000 ou vazio"},
        {"ZERODIREITA_BALANCA", "Cód.Balança c/ Zero a Direita"},
        {"CODBARRAS1DIGITO", "Considerar 1º Dígito Balança"},
        {"EMPRESA_CLUBPROFILEA", "Clube: perfil A"},
        {"EMPRESA_CLUBPROFILEB", "Clube: perfil B"},
    };
    int i = 0;
    for (const auto& f : flags) {
        // Entry 47, for example, gives column 2 and row 9, so its left is 562 and its top 8 + 9 *
        // 23 = 215. Row 18, the last, starts at 422 and ends at 444, just above the fields at 450.
        const int column = i / 19, row = i % 19;
        const int lefts[] = {10, 268, 562}, widths[] = {255, 292, 268};
        TDBCheckBox* c =
            Check(p, QString::fromLatin1(f[0]), QString::fromUtf8(f[1]), lefts[column], 8 + row * 23, widths[column]);
        // This flag is kept as 1 and 0 instead of S and N. The pair is set after Check, since
        // Check writes S and N itself and would overwrite an earlier choice.
        if (QLatin1String(f[0]) == QLatin1String("EMPRESA_SEPARARCNPJ")) {
            c->ValueChecked = QStringLiteral("1");
            c->ValueUnchecked = QStringLiteral("0");
        }
        ++i;
    }
    // The loop has to run first: at() throws when the column is not in fields_. The cast is not
    // checked at run time and relies on these two columns having been made by Check, so turning
    // one into another kind of control means changing these lines as well.
    DBCheckBoxCupomFiscal = static_cast<TDBCheckBox*>(fields_.at(QStringLiteral("EMPRESA_BO_CUPOMFISCAL")));
    DBCheckBoxMiniCupom = static_cast<TDBCheckBox*>(fields_.at(QStringLiteral("EMPRESA_MINICUPOM")));
    // The kitchen ticket is kept in the row but not shown.
    Check(p, QStringLiteral("EMPRESA_FICHACOMANDA"), QStringLiteral("Imprimir ficha \"cozinha\""), 10, 8)
        ->SetVisible(false);

    // Numbers and paths under the options.
    const int y = 450;
    // The rows below start at 450, 496, 542 and 588, again 46 apart, each written as an offset
    // from y. Changing y moves the whole block, though not the groups on the right, which have
    // positions of their own.
    Edit(p, QStringLiteral("EMPRESA_KIDS_PRODUTO"), QStringLiteral("Produto:"), 10, y, 80);
    Edit(p, QStringLiteral("EMPRESA_CONTADORMAQ"), QStringLiteral("Nº Contador Final Máquina:"), 130, y, 120);
    Edit(p, QStringLiteral("BALANCA_SETOR"), QStringLiteral("Depto"), 340, y, 60);
    Edit(p, QStringLiteral("EMPRESA_COD_CONSUMIDOR"), QStringLiteral("Código Cliente Consumidor:"), 430, y, 120)
        ->SetMaxLength(8);
    Edit(p, QStringLiteral("EMPRESA_PRODUTODIVERSOS"), QStringLiteral("Código Produtos Qtde = Valor:"), 10, y + 46,
         100);
    Edit(p, QStringLiteral("COD_PRODUTO_TAXA"), QStringLiteral("Código Produto Taxa Entrega:"), 230, y + 46, 100);
    Edit(p, QStringLiteral("EMPRESA_VALIDADEORC"), QStringLiteral("Validade Orçamento:"), 440, y + 46, 90);
    Edit(p, QStringLiteral("TEMPO"), QStringLiteral("Bloquear após quantos segundos:"), 590, y + 46, 100);
    Edit(p, QStringLiteral("CAMINHOTOLEDO"), QStringLiteral(" Caminho do arquivo dos produtos da balança"), 10, y + 92,
         380);
    Edit(p, QStringLiteral("EMPRESA_CAMINHO_CENTRAL"), QStringLiteral(" Caminho ligações central telefônica "), 410,
         y + 92, 400);
    // The field ends up at y + 156, the top used for its button. The sample button next to them
    // starts at y + 138 instead, level with the caption, because it is 46 high and fills both
    // lines.
    Edit(p, QStringLiteral("EMPRESA_LOGO_MESA"), QStringLiteral("Caminho da imagem da mesa"), 10, y + 138, 300);
    btnLogoMesa = new TButton(p);
    btnLogoMesa->SetName(QStringLiteral("btnLogoMesa"));
    btnLogoMesa->SetCaption(QStringLiteral("..."));
    btnLogoMesa->SetBounds(315, y + 156, 30, 24);
    btnSampleTable = new TButton(p);
    btnSampleTable->SetName(QStringLiteral("btnSampleTable"));
    btnSampleTable->SetCaption(QStringLiteral("01"));
    // The sample stays out of the tab order, so the keyboard goes past it from field to field.
    btnSampleTable->SetTabStop(false);
    btnSampleTable->SetBounds(355, y + 138, 60, 46);

    auto* diversos = new TGroupBox(p);
    diversos->SetCaption(QStringLiteral(" DIVERSOS "));
    diversos->SetBounds(440, y + 130, 370, 76);
    // The caption holds two line breaks, so the 18-pixel label is raised to three lines, 3 * 18 =
    // 54, with word wrap on. The field beside it is made without a caption and sits at 16 + 18 =
    // 34, about the middle of the text.
    auto* three = Caption(
        diversos,
        QStringLiteral("Valor máximo digitado no valor no pdv do\nproduto cadastrado com\nvalor igual a 0 (zero) :"), 8,
        16, 270);
    three->SetWordWrap(true);
    three->SetHeight(54);
    Edit(diversos, QStringLiteral("EMPRESA_MAXIMODIVERSOS"), QString(), 285, 16, 75);

    // Line of business, service identification and the groups they enable.
    DBRadioGroupRamo = new TDBRadioGroup(p);
    DBRadioGroupRamo->SetName(QStringLiteral("DBRadioGroupRamo"));
    DBRadioGroupRamo->SetCaption(QStringLiteral(" Ramo de Atividade "));
    DBRadioGroupRamo->SetColumns(2);
    for (const auto& [shown, stored] : LinesOfBusiness()) {
        // Items and Values are matched by index, so each turn must add to both. An entry added to
        // one alone would shift the pairs after it, and a click would save the value of a
        // neighbour.
        DBRadioGroupRamo->Items().Add(shown);
        DBRadioGroupRamo->Values << stored;
    }
    DBRadioGroupRamo->SetDataSource(dsEmpresa);
    DBRadioGroupRamo->SetDataField(QStringLiteral("EMPRESA_RAMOATIVIDADE"));
    DBRadioGroupRamo->SetBounds(832, 8, 268, 240);
    fields_[QStringLiteral("EMPRESA_RAMOATIVIDADE")] = DBRadioGroupRamo;
    inputs_.push_back(DBRadioGroupRamo);

    // Same scheme as the line of business: shown text and stored value side by side, here in three
    // columns.
    DBRadioGroupMesa = new TDBRadioGroup(p);
    DBRadioGroupMesa->SetName(QStringLiteral("DBRadioGroupMesa"));
    DBRadioGroupMesa->SetCaption(QStringLiteral(" Identificação do Atendimento "));
    DBRadioGroupMesa->SetColumns(3);
    for (const auto& [shown, stored] : ServiceIdentifications()) {
        DBRadioGroupMesa->Items().Add(shown);
        DBRadioGroupMesa->Values << stored;
    }
    DBRadioGroupMesa->SetDataSource(dsEmpresa);
    DBRadioGroupMesa->SetDataField(QStringLiteral("EMPRESA_MESA"));
    DBRadioGroupMesa->SetBounds(832, 252, 268, 80);
    fields_[QStringLiteral("EMPRESA_MESA")] = DBRadioGroupMesa;
    inputs_.push_back(DBRadioGroupMesa);

    // The Hotel and Caçambas boxes and the Vagas field are what TLineRule speaks of: HotelHours
    // for the two hour fields, Containers for the second box, Places for the last field. They are
    // kept as members, or reachable through one, so that the rule can be applied after the choice
    // changes.
    GroupBoxHotel = new TGroupBox(p);
    GroupBoxHotel->SetName(QStringLiteral("GroupBoxHotel"));
    GroupBoxHotel->SetCaption(QStringLiteral(" Hotel "));
    GroupBoxHotel->SetBounds(832, 336, 268, 70);
    // The colon is part of the stored text, as in "12:00". The hour digits are optional in the
    // mask and the minute digits required; the mask does not limit the range, so it would let
    // "99:99" through.
    DBEditHrVencDiaria = Edit(GroupBoxHotel, QStringLiteral("EMPRESA_HR_VENC_DIARIA"),
                              QStringLiteral("Hr.Venc.Diária:"), 8, 18, 80, QStringLiteral("99:00;1;_"));
    DBEditLimiteDiaria = Edit(GroupBoxHotel, QStringLiteral("EMPRESA_LIMITE_DIARIA"), QStringLiteral("Limite Esp.:"),
                              140, 18, 80, QStringLiteral("99:00;1;_"));

    GroupBoxCacambas = new TGroupBox(p);
    GroupBoxCacambas->SetName(QStringLiteral("GroupBoxCacambas"));
    GroupBoxCacambas->SetCaption(QStringLiteral(" Locação de Caçambas "));
    GroupBoxCacambas->SetBounds(832, 410, 268, 116);
    Edit(GroupBoxCacambas, QStringLiteral("EMPRESA_DIAS_LOCACAO"), QStringLiteral("Duração de uma locação (dias):"), 8,
         18, 80);
    Edit(GroupBoxCacambas, QStringLiteral("EMPRESA_DIARIAEXTRA"), QStringLiteral("Valor da diária extra:"), 8, 62, 120);
    Edit(GroupBoxCacambas, QStringLiteral("CACAMBA_VAZIA"), QStringLiteral("Caçamba vazia:"), 150, 62, 105);
    // Stands on the page and not in a box, at 530 just below the Caçambas box, which ends at 410 +
    // 116 = 526. Enabling or disabling that box does not reach it, so it needs its own treatment.
    DBEditVagas = Edit(p, QStringLiteral("TOTAL_VAGAS"), QStringLiteral("Vagas:"), 832, 530, 80);
}

// Mixes two kinds of controls. The memos and check boxes on the left are bound to the company row;
// the certificate, environment, mail and token controls on the right have no column. Posting the
// row does not save them, and moving to another row does not refill them: both take explicit code.
void TCadEmpresaF::BuildNFe()
{
    QWidget* p = tsNFe;
    Memo(p, QStringLiteral("EMPRESA_OBSPADRAO"), QStringLiteral("Observação fixa na venda"), 10, 8, 520, 120);
    Check(p, QStringLiteral("EMPRESA_OBSFIXA_NFE"), QStringLiteral("Obs. fixa na nfe"), 10, 152, 130);
    Check(p, QStringLiteral("EMPRESA_OBSFIXA_NFCE"), QStringLiteral("Obs. fixa na nfce"), 140, 152, 130);
    Check(p, QStringLiteral("EMPRESA_OBSFIXA_VENDA"), QStringLiteral("Obs. fixa na venda"), 270, 152, 130);
    Check(p, QStringLiteral("EMPRESA_OBSFIXA_ORCAMENTO"), QStringLiteral("Obs. fixa no orçamento"), 400, 152, 150);
    // Text for the user, over two lines, hence the word wrap and the height of 36. The texts it
    // quotes have to match what the program looks for in the remark.
    auto* note = Caption(p,
                         QStringLiteral("O sistema troca \"0%\" na observação fixa pela alíquota de crédito de ICMS e "
                                        "\"R$0,00\" pelo valor da nota vezes essa alíquota."),
                         10, 178, 520);
    note->SetWordWrap(true);
    note->SetHeight(36);
    Memo(p, QStringLiteral("EMPRESA_OBSPROCON"), QStringLiteral("Informações fiscas e do procon"), 10, 218, 520, 120);

    GroupBoxCertificado = new TGroupBox(p);
    GroupBoxCertificado->SetName(QStringLiteral("GroupBoxCertificado"));
    GroupBoxCertificado->SetCaption(QStringLiteral(" Certificado "));
    GroupBoxCertificado->SetBounds(550, 8, 545, 170);
    // The label is 86 high and reaches from 18 to 104, over the area of the path and password
    // controls made after it. A text of more than its first line and those controls cannot be read
    // together, so showing one calls for hiding the other; this is why their label is a member
    // too.
    LabelCertificado = Caption(GroupBoxCertificado, QStringLiteral("Caminho do certificado"), 8, 18, 520);
    LabelCertificado->SetWordWrap(true);
    LabelCertificado->SetHeight(86);
    EditCaminhoCertificado = new TEdit(GroupBoxCertificado);
    EditCaminhoCertificado->SetName(QStringLiteral("EditCaminhoCertificado"));
    EditCaminhoCertificado->SetBounds(8, 40, 450, 24);
    btnCaminhoCertificado = new TButton(GroupBoxCertificado);
    btnCaminhoCertificado->SetName(QStringLiteral("btnCaminhoCertificado"));
    btnCaminhoCertificado->SetCaption(QStringLiteral("..."));
    btnCaminhoCertificado->SetBounds(462, 40, 30, 24);
    LabelSenhaCertificado = Caption(GroupBoxCertificado, QStringLiteral("Senha"), 8, 66);
    EditSenhaCertificado = new TEdit(GroupBoxCertificado);
    EditSenhaCertificado->SetName(QStringLiteral("EditSenhaCertificado"));
    // Masks the display alone; the control's text is still the password as typed. The same goes
    // for the other fields with a password character.
    EditSenhaCertificado->SetPasswordChar(QLatin1Char('*'));
    EditSenhaCertificado->SetBounds(8, 84, 200, 24);
    Caption(GroupBoxCertificado, QStringLiteral("Número de Série"), 8, 112);
    EditNumSerie = new TEdit(GroupBoxCertificado);
    EditNumSerie->SetName(QStringLiteral("EditNumSerie"));
    EditNumSerie->SetBounds(8, 130, 450, 24);
    btnNumSerie = new TButton(GroupBoxCertificado);
    btnNumSerie->SetName(QStringLiteral("btnNumSerie"));
    btnNumSerie->SetCaption(QStringLiteral("..."));
    btnNumSerie->SetBounds(462, 130, 30, 24);

    // Not bound to a column, so the choice is known by its index: 0 is Produção and 1 is
    // Homologação. Swapping the two lines would turn each into the other for code that works with
    // the index.
    RadioGroupAmbiente = new TRadioGroup(p);
    RadioGroupAmbiente->SetName(QStringLiteral("RadioGroupAmbiente"));
    RadioGroupAmbiente->SetCaption(QStringLiteral(" Selecione o Ambiente da NFE "));
    RadioGroupAmbiente->SetColumns(2);
    RadioGroupAmbiente->Items().Add(QStringLiteral("Produção"));
    RadioGroupAmbiente->Items().Add(QStringLiteral("Homologação"));
    RadioGroupAmbiente->SetBounds(550, 184, 545, 50);

    auto* mail = new TGroupBox(p);
    mail->SetCaption(QStringLiteral(" E-mail "));
    mail->SetBounds(550, 240, 545, 330);
    // Unlike the member Edit, this one makes a plain field with no column and registers it
    // nowhere. The parent is a parameter because the token fields stand on the page itself while
    // the rest are in the mail box.
    auto edit = [&](QWidget* parent, const QString& name, const QString& caption, int l, int t, int w) {
        Caption(parent, caption, l, t, w);
        return vcl::Make<TEdit>(parent, name, {l, t + 18, w, 24});
    };
    EditSmtp = edit(mail, QStringLiteral("EditSmtp"), QStringLiteral("Servidor SMTP"), 8, 18, 330);
    EditPorta = edit(mail, QStringLiteral("EditPorta"), QStringLiteral("Porta"), 348, 18, 70);
    EditUsuario = edit(mail, QStringLiteral("EditUsuario"), QStringLiteral("Usuário"), 8, 64, 260);
    EditSenha = edit(mail, QStringLiteral("EditSenha"), QStringLiteral("Senha"), 278, 64, 160);
    EditSenha->SetPasswordChar(QLatin1Char('*'));
    EditAssunto =
        edit(mail, QStringLiteral("EditAssunto"), QStringLiteral("Assunto do email enviado da NFe"), 8, 110, 430);
    Caption(mail, QStringLiteral("Mensagem do Email da NFe"), 8, 156);
    MemoMensagem = new TMemo(mail);
    MemoMensagem->SetName(QStringLiteral("MemoMensagem"));
    MemoMensagem->SetBounds(8, 174, 525, 110);
    CheckBoxSsl = new TCheckBox(mail);
    CheckBoxSsl->SetName(QStringLiteral("CheckBoxSsl"));
    CheckBoxSsl->SetCaption(QStringLiteral(" SMTP exige conexão segura"));
    CheckBoxSsl->SetBounds(8, 292, 300, 22);
    EditToken = edit(p, QStringLiteral("EditToken"), QStringLiteral("CSC do Token para NFC-e"), 550, 576, 400);
    EditToken->SetPasswordChar(QLatin1Char('*'));
    EditIdToken = edit(p, QStringLiteral("EditIdToken"), QStringLiteral("ID Token"), 960, 576, 100);
    // Unbound controls are not registered by a helper, so they are added to inputs_ here, and a
    // new one must be added to this list too. The element type is spelled out because the pointers
    // are of different classes and a plain braced list would not compile. The "..." buttons are
    // not among them.
    for (TControl* c : std::initializer_list<TControl*>{EditCaminhoCertificado, EditSenhaCertificado, EditNumSerie,
                                                        RadioGroupAmbiente, EditSmtp, EditPorta, EditUsuario, EditSenha,
                                                        EditAssunto, MemoMensagem, CheckBoxSsl, EditToken, EditIdToken})
        inputs_.push_back(c);
}

// Apart from its buttons and images, the page is bound to the company row through the helpers, so
// its fields need no registration by hand.
void TCadEmpresaF::BuildNFSe()
{
    QWidget* p = tsNFSe;
    DBEditRps = Edit(p, QStringLiteral("NFSE_RPS"), QStringLiteral("Nº. RPS:"), 10, 8, 100);
    Combo(p, QStringLiteral("NFSE_NATUREZA"), QStringLiteral("Natureza:"), NfseNatures(), 120, 8, 420);
    Edit(p, QStringLiteral("NFSE_CODSERVICO1"), QStringLiteral("Cód.Serviço:"), 10, 54, 100);
    Combo(p, QStringLiteral("NFSE_ALIQUOTA"), QStringLiteral("Alíquota:"), NfseRates(), 120, 54, 80);
    Edit(p, QStringLiteral("NFSE_DESCRICAO"), QStringLiteral("Desc.Serviço:"), 210, 54, 330);
    // The box spans 104 to 214, the same area as the certificate, user and city hall rows made
    // below. It is hidden at the end of its setup, and showing it again means moving those rows
    // first. Hidden or not, its fields are bound and stand in fields_, inputs_ and, for the lists,
    // lists_.
    auto* second = new TGroupBox(p);
    second->SetCaption(QStringLiteral("Configuração da segunda nota automática"));
    second->SetBounds(10, 104, 530, 110);
    Combo(second, QStringLiteral("NFSE_NATUREZA2"), QStringLiteral("Natureza:"), NfseNatures(), 8, 16, 420);
    Edit(second, QStringLiteral("NFSE_CODSERVICO2"), QStringLiteral("Cód.Serviço:"), 8, 60, 100);
    // Uses its own list of rates, which is shorter than that of the first note, so a rate valid
    // above may not be on offer here.
    Combo(second, QStringLiteral("NFSE_ALIQUOTA2"), QStringLiteral("Alíquota:"), NfseRates2(), 118, 60, 80);
    Edit(second, QStringLiteral("NFSE_DESCRICAO2"), QStringLiteral("Desc.Serviço:"), 208, 60, 310);
    second->SetVisible(false);
    Edit(p, QStringLiteral("NFSE_CERTIFICADO"), QStringLiteral("Certificado:"), 10, 104, 260);
    // Opens a certificate file of the folder that keeps no password of its own; typed before the
    // "..." that picks the certificate.
    Edit(p, QStringLiteral("NFSE_CERTIFICADO_SENHA"), QStringLiteral("Senha Certificado:"), 280, 104, 150)
        ->SetPasswordChar(QLatin1Char('*'));
    btnCertificadoNfse = new TButton(p);
    btnCertificadoNfse->SetName(QStringLiteral("btnCertificadoNfse"));
    btnCertificadoNfse->SetCaption(QStringLiteral("..."));
    btnCertificadoNfse->SetBounds(435, 122, 30, 24);
    Edit(p, QStringLiteral("NFSE_USUARIO"), QStringLiteral("Usuário Site:"), 10, 150, 250);
    Edit(p, QStringLiteral("NFSE_SENHA"), QStringLiteral("Senha Site:"), 270, 150, 200)
        ->SetPasswordChar(QLatin1Char('*'));
    // Only "PRODUÇÃO" reaches the provider's production.
    Combo(p, QStringLiteral("NFSE_AMBIENTE"), QStringLiteral("Ambiente:"), NfseEnvironments(), 480, 150, 160);
    Edit(p, QStringLiteral("NFSE_PREFEITURA"), QStringLiteral("Prefeitura:"), 10, 196, 460);
    // Builds one logo row: path field, button and preview. Button and image are references to the
    // members' pointers, which is how the caller gets hold of the new controls. The names are not
    // passed in and so are set after both calls.
    auto logo = [&](const QString& column, const QString& caption, int top, TButton*& button, TImage*& image) {
        Edit(p, column, caption, 10, top, 420);
        button = new TButton(p);
        button->SetCaption(QStringLiteral("..."));
        button->SetBounds(435, top + 18, 30, 24);
        image = new TImage(p);
        // Stretch with Proportional scales the picture into the 160 by 90 frame without distorting
        // it. The frame starts hidden, so a row with no logo shows no empty area; code that loads
        // a picture has to make it visible.
        image->SetStretch(true);
        image->SetProportional(true);
        image->SetBounds(480, top, 160, 90);
        image->SetVisible(false);
    };
    // The rows are 100 apart and a preview is 90 high, so the first ends at 340, ten pixels above
    // the second.
    logo(QStringLiteral("NFSE_LOGOEMPRESA"), QStringLiteral("Logo Empresa"), 250, btnLogoEmpresaNfse,
         ImageLogoEmpresaNfse);
    logo(QStringLiteral("NFSE_LOGOPREFEITURA"), QStringLiteral("Logo Prefeitura"), 350, btnLogoPrefeitura,
         ImageLogoPrefeitura);
    btnLogoEmpresaNfse->SetName(QStringLiteral("btnLogoEmpresaNfse"));
    btnLogoPrefeitura->SetName(QStringLiteral("btnLogoPrefeitura"));
}

// The draw and the donation fields share this page and the company row. The date fields take the
// two-digit year of kDateMask, punctuation included.
void TCadEmpresaF::BuildPromocao()
{
    QWidget* p = tsPromocao;
    DBEditPromocaoNome = Edit(p, QStringLiteral("PROMOCAO_NOME"), QStringLiteral("Nome da Promoção:"), 10, 8, 400);
    Edit(p, QStringLiteral("PROMOCAO_SORTEIO"), QStringLiteral("Data Sorteio:"), 420, 8, 100,
         QString::fromLatin1(kDateMask));
    Edit(p, QStringLiteral("PROMOCAO_PREMIO"), QStringLiteral("Prêmio:"), 10, 54, 400);
    Edit(p, QStringLiteral("PROMOCAO_VALOR"), QStringLiteral("Valor Mínimo:"), 420, 54, 100);
    Caption(p, QStringLiteral("Destinatário:"), 10, 110);
    // This field has no column, so it is added to inputs_ by hand and cannot be found through
    // fields_. Loading and saving its text is not done by the data set. Its hint is switched on so
    // that a hint text given to it is shown.
    EditDestinatario = new TEdit(p);
    EditDestinatario->SetName(QStringLiteral("EditDestinatario"));
    EditDestinatario->SetBounds(10, 128, 400, 24);
    EditDestinatario->SetShowHint(true);
    inputs_.push_back(EditDestinatario);
    Edit(p, QStringLiteral("SOLIDARIO_MSG"), QStringLiteral("Msg Doação:"), 10, 156, 510);
    DBEditSolidarioInicio = Edit(p, QStringLiteral("SOLIDARIO_INICIO"), QStringLiteral("Início:"), 10, 202, 100,
                                 QString::fromLatin1(kDateMask));
    DBEditSolidarioFim =
        Edit(p, QStringLiteral("SOLIDARIO_FIM"), QStringLiteral("Fim:"), 120, 202, 100, QString::fromLatin1(kDateMask));
}

// Puts the labels to the left of the fields instead of above them, with rows 30 pixels apart.
void TCadEmpresaF::BuildPosto()
{
    QWidget* p = tsPosto;
    // Passes top - 18 to undo the step in Edit: for the first row, top 10 becomes -8 and the field
    // lands on 10 again, with its label at 13. The mask is optional, and an empty one leaves the
    // field without any.
    auto row = [&](const QString& column, const QString& caption, int top, int width, const QString& mask = QString()) {
        Caption(p, caption, 10, top + 3, 260);
        TDBEdit* e = Edit(p, column, QString(), 270, top - 18, width, mask);
        return e;
    };
    row(QStringLiteral("POSTO_DISTRIBUIDORA"), QStringLiteral("Distribuidora..........................:"), 10, 400);
    DBEditCapacidade = row(QStringLiteral("POSTO_CAPACIDADE"), QStringLiteral("Capacidade de Armazenamento:"), 40, 120);
    row(QStringLiteral("POSTO_RESP_NOME"), QStringLiteral("Nome Responsável..................:"), 70, 400);
    // Digits alone reach the column, up to 11, as for the accountant's CPF.
    DBEditPostoCpf = row(QStringLiteral("POSTO_RESP_CPF"), QStringLiteral("CPF Responsável.....................:"), 100,
                         140, QStringLiteral("999.999.999-99;0;_"));
}

// Three boxes hold the access data of the web site, all of it columns of the company row.
// Positions inside a box are relative to it: rows at 18, 64 and 110 put the last field at 128 to
// 152, within the height of 160.
void TCadEmpresaF::BuildWeb()
{
    QWidget* p = tsWeb;
    // Left edge and width are fixed, so a box is described by its top and height: 8 + 160 ends at
    // 168 and the next starts at 176. A box that grows must push down the tops of those after it.
    auto group = [&](const QString& caption, int top, int height) {
        return vcl::Make<TGroupBox>(p, QString(), caption, {10, top, 520, height});
    };
    TGroupBox* ftp = group(QStringLiteral(" FTP "), 8, 160);
    Edit(ftp, QStringLiteral("EMPRESA_WEB_FTP_HOSTNAME"), QStringLiteral("Hostname:"), 8, 18, 400);
    Edit(ftp, QStringLiteral("EMPRESA_WEB_FTP_USERNAME"), QStringLiteral("Username:"), 8, 64, 200)->SetMaxLength(20);
    Edit(ftp, QStringLiteral("EMPRESA_WEB_FTP_PASSWORD"), QStringLiteral("Password:"), 8, 110, 200)
        ->SetPasswordChar(QLatin1Char('*'));
    TGroupBox* bco = group(QStringLiteral(" Banco "), 176, 160);
    Edit(bco, QStringLiteral("EMPRESA_WEB_BCO_DATABASE"), QStringLiteral("Database:"), 8, 18, 200);
    Edit(bco, QStringLiteral("EMPRESA_WEB_BCO_USERNAME"), QStringLiteral("Username:"), 8, 64, 200);
    Edit(bco, QStringLiteral("EMPRESA_WEB_BCO_PASSWORD"), QStringLiteral("Password:"), 8, 110, 200)
        ->SetPasswordChar(QLatin1Char('*'));
    TGroupBox* tables = group(QStringLiteral(" Tabelas "), 344, 70);
    Edit(tables, QStringLiteral("EMPRESA_WEB_BCO_TBCLIENTE"), QStringLiteral("Cliente:"), 8, 18, 200);
    Edit(tables, QStringLiteral("EMPRESA_WEB_BCO_TBRESERVAS"), QStringLiteral("Reservas:"), 220, 18, 200);
}

// The two fields are bound to the company row. The three buttons are kept as members and are not
// added to inputs_, so enabling or disabling the inputs does not carry over to them.
void TCadEmpresaF::BuildPontos()
{
    QWidget* p = tsPontos;
    DBEditPontosFantasia =
        Edit(p, QStringLiteral("PONTOS_EMPRESA_FANTASIA"), QStringLiteral("Empresa na Web"), 10, 10, 400);
    DBEditPontosPercentual =
        Edit(p, QStringLiteral("PONTOS_EMPRESA_PERCENTUAL"), QStringLiteral("% Bônus"), 420, 10, 80);
    auto button = [&](const QString& name, const QString& caption, int left) {
        // The buttons are 120 wide and the calls step the left edge by 130, from 10 to 140 to 270,
        // which leaves ten pixels between them.
        return vcl::Make<TButton>(p, name, caption, {left, 64, 120, 32});
    };
    btnDetectar = button(QStringLiteral("btnDetectar"), QStringLiteral("Detectar"), 10);
    btnCadastrarPontos = button(QStringLiteral("btnCadastrarPontos"), QStringLiteral("Cadastrar"), 140);
    btnRemoverPontos = button(QStringLiteral("btnRemoverPontos"), QStringLiteral("Remover"), 270);
}

// Builds a second page control inside the page, with one sheet per picture. The path fields have
// no column and get no name, so they are reached by position in ImagePaths.
void TCadEmpresaF::BuildImagens()
{
    PageControlImagens = new TPageControl(tsImagens);
    PageControlImagens->SetName(QStringLiteral("PageControlImagens"));
    PageControlImagens->SetBounds(5, 5, 1095, 645);
    // The place in this list is the index of the picture: "Inicial" is 0 and "Boleto Verso" is 7.
    // Inserting a name in the middle shifts the later ones for code that uses the index; adding at
    // the end does not.
    const char* pages[] = {"Inicial", "Relatórios", "NF-e", "Cupom", "Ficha", "Carnê", "Boleto Frente", "Boleto Verso"};
    for (const char* page : pages) {
        auto* sheet = new TTabSheet(PageControlImagens);
        sheet->SetCaption(QString::fromUtf8(page));
        auto* path = new TEdit(sheet);
        path->SetBounds(10, 10, 600, 24);
        auto* button = new TButton(sheet);
        button->SetCaption(QStringLiteral("..."));
        button->SetBounds(615, 10, 30, 24);
        auto* image = new TImage(sheet);
        image->SetStretch(true);
        image->SetProportional(true);
        image->SetBounds(10, 44, 600, 400);
        // The three lists grow together, one entry each per sheet, so the same index gives the
        // path, button and preview of one picture. Skipping an entry in one of them would pair a
        // button with the wrong preview from there on.
        ImagePaths.push_back(path);
        ImageButtons.push_back(button);
        ImagePreviews.push_back(image);
        inputs_.push_back(path);
        // Here the button goes into inputs_ along with the path, which the "..." buttons of the
        // other pages do not.
        inputs_.push_back(button);
    }
}
