/*
 * Sets up database rows for the order detail tests and reads back what the enabling rule did to
 * the screen. The setters write rights, parameters, orders and lots through the shared session; a
 * detail already showing sees changed parameters and rights only after releConsultas reopens its
 * queries. naDetalhe runs a test body on the shown detail, reusing the list once it exists.
 * sobreBase then runs a rule from two opposite starting states, and estado and glifo reduce
 * controls and glyphs to single characters that tests compare with their tables.
 */
#include "tests/purchasing/habilita_fixture.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo::habilita_test {

using db::Value;

HabilitaTest::HabilitaTest() {
    // The row has to exist before any test body runs, because direitos updates it by username and
    // never inserts.
    session->execute(
        "INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, username, "
        "permissao_ordem_compra_gado, cancelar_ordem_compra_gado, altera_tab_desconto_gado) "
        "VALUES (1, 'MARIA APARECIDA SOUZA', 'USUARIO1', 1, 0, 0)");
}

void HabilitaTest::direitos(bool cancelar, bool desconto) {
    // Both columns are written on every call, so no right lingers from an earlier case.
    session->execute(
        "UPDATE zempo_rh.funcionario SET cancelar_ordem_compra_gado = :c, "
        "altera_tab_desconto_gado = :d WHERE username = 'USUARIO1'",
        {{"c", Value(cancelar ? 1 : 0)}, {"d", Value(desconto ? 1 : 0)}});
}

void HabilitaTest::permissaoAprovacao(int empresa, bool concede) {
    const db::Binds chave{{"e", Value(empresa)}};
    // Deleting first makes repeated grants leave one row instead of duplicates; a refusal is this
    // delete alone.
    session->execute(
        "DELETE FROM zempo_pec.permissao_aprovacao WHERE usuario = 'USUARIO1' AND "
        "codigo_empresa = :e",
        chave);
    if (concede)
        session->execute(
            "INSERT INTO zempo_pec.permissao_aprovacao (usuario, codigo_empresa) VALUES "
            "('USUARIO1', :e)",
            chave);
}

void HabilitaTest::parametro(int empresa, const std::string& coluna, int valor) {
    // A bind can stand for a value but not for a column name, so coluna is joined into the SQL and
    // must be a plain column name.
    session->execute(
        "UPDATE zempo_pec.parametros SET " + coluna + " = :v WHERE codigo_empresa = :e",
        {{"v", Value(valor)}, {"e", Value(empresa)}});
}

void HabilitaTest::parametroCompra(int empresa, const std::string& coluna, int valor) {
    session->execute("UPDATE zempo_pec.parametro_ordem_compra_gado SET " + coluna +
                         " = :v WHERE codigo_empresa = :e",
                     {{"v", Value(valor)}, {"e", Value(empresa)}});
}

void HabilitaTest::config(const std::string& coluna, int valor) {
    // The update below has no WHERE and would change nothing in an empty table.
    if (conta("SELECT COUNT(*) FROM zempo.config_zempo") == 0)
        session->execute("INSERT INTO zempo.config_zempo (id_config_zempo) VALUES (1)");
    session->execute("UPDATE zempo.config_zempo SET " + coluna + " = :v", {{"v", Value(valor)}});
}

void HabilitaTest::ordem(int id, const std::string& coluna, const Value& valor) {
    session->execute("UPDATE zempo_pec.ordem_compra_gado SET " + coluna +
                         " = :v WHERE id_ordem_compra_gado = :id",
                     {{"v", valor}, {"id", Value(id)}});
}

void HabilitaTest::lote(int id, int ordem, const std::string& atribuicoes) {
    insereLote(id, ordem, id);
    // The text is spliced in unbound so that the database evaluates expressions such as
    // TRUNC(SYSDATE); an empty one would leave SET without an assignment.
    if (!atribuicoes.empty())
        executa("UPDATE zempo_pec.lote_abate SET " + atribuicoes + " WHERE id_lote_abate = :id",
                {{"id", Value(id)}});
}

TF_OrdemCompra& HabilitaTest::abreListaNaLinha(int linha) {
    if (!lista) {
        lista = abreLista();
        auto solida = [](const QColor& cor) {
            QImage imagem(8, 8, QImage::Format_RGB32);
            imagem.fill(cor);
            return imagem;
        };
        lista->ImageFechar->setPicture(solida(kCorFechar));
        lista->ImageCancelar->setPicture(solida(kCorCancelar));
        lista->ImageAprovar->setPicture(solida(kCorAprovar));
        lista->ImageRetorna->setPicture(solida(kCorRetorna));
    }
    if (lista->linhaProducao() != linha) escolheLinha(*lista, linha);
    return *lista;
}

void HabilitaTest::naDetalhe(int ordem, const std::function<void(TF_OrdemCompraDetalhe&)>& fn) {
    TF_OrdemCompra& l = lista ? *lista : abreListaNaLinha();
    // Messages from before the opening are skipped: with two already recorded, only a third one
    // raised during the show fails the check.
    const int mensagensAntes = messages.count();
    altera(l, ordem, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_EQ(messages.texts().mid(mensagensAntes), QStringList())
            << "while showing order " << ordem;
        fn(d);
        if (l.MainTable->isEditing()) l.MainTable->cancel();
    });
}

void HabilitaTest::releConsultas(TF_OrdemCompraDetalhe& d) {
    for (db::Query* q :
         {d.Q_Parametros, d.Q_Funcionario, F_OrdemCompra->Q_Parametro_Compra, d.Q_LoteAbate}) {
        q->close();
        q->open();
    }
}

void HabilitaTest::defineSituacao(TF_OrdemCompraDetalhe& d, const std::string& situacao,
                                  const Value& modifica) {
    // Only the record on the screen changes; the stored order keeps its situation.
    d.MainTable->fieldByName("Situação").setValue(Value(situacao));
    d.MainTable->fieldByName("ID_MODIFICA_OC").setValue(modifica);
}

char estado(const std::vector<QWidget*>& controles) {
    int ligados = 0;
    // Qt sets this attribute on an explicit disable, while isEnabled() would also be false under a
    // disabled parent.
    for (QWidget* w : controles)
        if (!w->testAttribute(Qt::WA_ForceDisabled)) ++ligados;
    // An empty list gives '1' here, since 0 equals 0, so sobreBase handles empty groups itself.
    if (ligados == int(controles.size())) return '1';
    return ligados == 0 ? '0' : '?';
}

std::string sobreBase(TF_OrdemCompraDetalhe& d, const Grupos& grupos,
                      const std::function<void(bool ligado)>& regra) {
    auto roda = [&](bool ligado) {
        for (const auto& grupo : grupos)
            for (QWidget* w : grupo) w->setEnabled(ligado);
        d.DBGrid14->setReadOnly(!ligado);
        regra(ligado);
        std::string s;
        for (const auto& grupo : grupos)
            s += grupo.empty() ? (d.DBGrid14->readOnly() ? '0' : '1') : estado(grupo);
        return s;
    };
    // The disabled run comes last, so the controls stay as that run left them.
    const std::string ligado = roda(true), desligado = roda(false);
    std::string s;
    for (size_t i = 0; i < ligado.size(); ++i) {
        // Runs '1' and '1' give '1'; '1' and '0' give '-', as the rule touched nothing; '0' and
        // '1' give '?', as the rule inverted the state.
        if (ligado[i] == desligado[i])
            s += ligado[i];
        else
            s += ligado[i] == '1' && desligado[i] == '0' ? '-' : '?';
    }
    return s;
}

char glifo(const ui::ToolButton* botao) {
    const QImage imagem = botao->glyph().pixmap(QSize(8, 8)).toImage();
    if (imagem.isNull()) return '-';
    // The glyph images are one solid colour, so a single inner pixel identifies them.
    const QColor cor = imagem.pixelColor(4, 4);
    if (cor == kCorFechar) return 'F';
    if (cor == kCorCancelar) return 'C';
    if (cor == kCorAprovar) return 'A';
    if (cor == kCorRetorna) return 'R';
    return '-';
}

}  // namespace zempo::habilita_test
