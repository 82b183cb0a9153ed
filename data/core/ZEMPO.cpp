#include "data/core/ZEMPO.h"

#include <stdexcept>

#include "data/core/Banco.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/paramlist.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"

namespace zempo {

bool LogAuditoriaAtivo = false;

namespace {
// A value as the original's variant-to-text gives it: the module-wide number and date formats.
std::string texto(const db::Value& v, db::DataType type = db::DataType::Unknown) {
    switch (v.kind()) {
        case db::Value::Kind::Null:
            return {};
        case db::Value::Kind::Integer:
            return std::to_string(v.asInteger());
        case db::Value::Kind::Float:
            return db::floatToStr(v.asFloat());
        case db::Value::Kind::Text:
            return *v.textPtr();
        case db::Value::Kind::Date:
            return type == db::DataType::Date ? db::dateToStr(v.asDateTime().days)
                                              : db::dateTimeToStr(v.asDateTime().days);
        case db::Value::Kind::Blob: {
            const db::Blob& b = v.asBlob();
            return std::string(b.begin(), b.end());
        }
    }
    return {};
}

std::string sqlBuscaValor(const std::string& tabela, const std::string& campo,
                          const std::string& campoChave, const std::string& condicao) {
    std::string sql = "SELECT " + campo + " FROM " + tabela + " WHERE " + campoChave + " = :1";
    if (!condicao.empty()) sql += "\nAND (" + condicao + ")";
    return sql;
}

// "schema.name" or "name" of letters, digits, '_', '$' and '#': anything else cannot name a
// sequence.
bool nomeDeSequencia(const std::string& s) {
    if (s.empty()) return false;
    bool inicio = true;
    for (char c : s) {
        const bool letra = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool outro = (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#';
        if (c == '.') {
            if (inicio) return false;
            inicio = true;
            continue;
        }
        if (inicio ? !letra : !(letra || outro)) return false;
        inicio = false;
    }
    return !inicio;
}
}  // namespace

std::string Aparado(const std::string& texto) {
    size_t b = 0, e = texto.size();
    while (b < e && static_cast<unsigned char>(texto[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(texto[e - 1]) <= ' ') --e;
    return texto.substr(b, e - b);
}

// ---------------------------------------------------------------- reading values

db::Value BuscaValor(const std::string& tabela, const std::string& campo,
                     const std::string& campoChave, const std::string& condicao,
                     const db::Value& chave, const db::Binds& parametros) {
    db::Binds binds;
    binds.emplace_back("1", db::Value(texto(chave)));
    binds.insert(binds.end(), parametros.begin(), parametros.end());
    return SessaoDoModulo().selectValue(sqlBuscaValor(tabela, campo, campoChave, condicao), binds);
}

std::unique_ptr<db::Params> BuscaValores(const std::string& tabela, const std::string& campos,
                                         const std::string& campoChave, const std::string& condicao,
                                         const db::Value& chave, const db::Binds& parametros) {
    auto st = SessaoDoModulo().prepare(sqlBuscaValor(tabela, campos, campoChave, condicao));
    st->bind("1", chave);
    for (const auto& [name, value] : parametros) st->bind(name, value);
    st->execute();
    if (!st->hasRow()) return nullptr;
    auto out = std::make_unique<db::Params>();
    for (int i = 0; i < st->columnCount(); ++i) {
        const db::ColumnInfo& c = st->column(i);
        out->add(c.name, c.type, db::ParamType::InputOutput)
            .setValue(db::Value(texto(st->value(i), c.type)));
    }
    return out;
}

db::Value ValorConfig(const std::string& coluna) {
    return SessaoDoModulo().selectValue("SELECT " + coluna + " FROM ZEMPO.CONFIG_ZEMPO");
}

double DataServidor() {
    return SessaoDoModulo().selectValue("SELECT SYSDATE \"Data\" FROM DUAL").asDateTime().days;
}

std::string UsuarioBanco() {
    return SessaoDoModulo().selectValue("select user \"USER\" from dual").asString();
}

int64_t CodigoUsuarioBanco() {
    return SessaoDoModulo().selectValue("select uid \"CODIGO_USER\" from dual").asInteger();
}

int64_t EmpresaAtual() {
    return SessaoDoModulo()
        .selectValue("select ZEMPO.PKG_ZEMPO.Get_Empresa EMPRESA from dual")
        .asInteger();
}

int64_t EntidadeAtiva(double idEntidade) {
    return SessaoDoModulo()
        .selectValue("select ativa from zempo_ven.entidade where id_entidade = :id_entidade",
                     {{"id_entidade", db::Value(idEntidade)}})
        .asInteger();
}

bool IntegracaoApiDisponivel(const std::string& nomeApi, const std::string& nomeRecurso) {
    const db::Value found = SessaoDoModulo().selectValue(
        "select 1 from zempo_mat.integracao_api ia, zempo_mat.integracao_recurso ir\n"
        "where upper(ir.nome_recurso) = upper(:NomeRecurso)\n"
        "and ir.id_integracao_api = ia.id_integracao_api\n"
        "and upper(ia.nome) like ('%'||upper(:nomeApi)||'%')\n"
        "and ia.url is not null",
        {{"NomeRecurso", db::Value(nomeRecurso)}, {"nomeApi", db::Value(nomeApi)}});
    return !found.isNull();
}

int64_t VerificaLiberacaoVencimentoPagar(const std::string& numeroTitulo,
                                         const std::string& usuarioLiberado, double codigoEmpresa,
                                         double codigoFornecedor, double dataVencimento) {
    return SessaoDoModulo()
        .selectValue(
            "select zempo_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa, "
            ":codigo_fornecedor, :numero_titulo, :usuario_liberado, :data_vencimento) liberacao "
            "from zempo.dual",
            {{"codigo_empresa", db::Value(codigoEmpresa)},
             {"codigo_fornecedor", db::Value(codigoFornecedor)},
             {"numero_titulo", db::Value(numeroTitulo)},
             {"usuario_liberado", db::Value(usuarioLiberado)},
             {"data_vencimento", db::Value::date(dataVencimento)}})
        .asInteger();
}

// ---------------------------------------------------------------- writing and keys

double ProximoSequencial(const std::string& sequencia) {
    const std::string nome = Aparado(sequencia);
    const std::string naoExiste = "Sequence " + nome + " não existe!";
    if (!nomeDeSequencia(nome)) throw std::runtime_error(naoExiste);
    try {
        return SessaoDoModulo()
            .selectValue("SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL")
            .asFloat();
    } catch (const db::Error& e) {
        if (e.code() == db::ora::SequenceNotFound) throw std::runtime_error(naoExiste);
        throw;
    }
}

void GravaLogAuditoria(const std::string& observacao, const std::string& acao,
                       const std::string& form) {
    const db::Value ativa = ValorConfig("ativa_log_auditoria");
    // 0 switches the audit on; any other value, and none, leaves it off.
    if (ativa.isNull() || ativa.asFloat() != 0) return;
    if (UsuarioBanco() == "ZEMPO" || !LogAuditoriaAtivo) return;
    // No COMMIT of its own: the row joins the caller's open transaction (so a later rollback
    // takes it back with the caller's work) or commits at once when there is none.
    SessaoDoModulo().execute(
        "BEGIN\n"
        "  BEGIN\n"
        "    INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n"
        "    VALUES (USER, sysdate, :form, :action, :log);\n"
        "  EXCEPTION\n"
        "    WHEN OTHERS THEN NULL;\n"
        "  END;\n"
        "END;",
        {{"form", db::Value(form)}, {"action", db::Value(acao)}, {"log", db::Value(observacao)}});
}

void LimpaClausulaIn(int chave) {
    SessaoDoModulo().execute("DELETE ZEMPO.CLAUSULA_IN WHERE CHAVE = :Chave",
                             {{"Chave", db::Value(chave)}});
}

void InsereClausulaIn(int chave, const db::Value& valor) {
    const char* coluna = nullptr;
    switch (valor.kind()) {
        case db::Value::Kind::Integer:
        case db::Value::Kind::Float:
            coluna = "NUMERO";
            break;
        case db::Value::Kind::Date:
            coluna = "DATA";
            break;
        case db::Value::Kind::Text:
            coluna = "CARACTER";
            break;
        default:
            throw std::runtime_error("Tipo de dado inválido!");
    }
    SessaoDoModulo().execute(std::string("INSERT INTO ZEMPO.CLAUSULA_IN ( CHAVE , ") + coluna +
                                 " ) VALUES ( :CHAVE , :DADOS )",
                             {{"CHAVE", db::Value(chave)}, {"DADOS", db::Value(texto(valor))}});
}

void InsereClausulaIn(int, bool) {
    throw std::runtime_error("Tipo de dado inválido!");
}

std::unique_ptr<db::Query> AbreConsulta(const std::string& sql) {
    auto q = std::make_unique<db::Query>();
    setDatabaseName(*q, "Data_Base");
    q->sql().setText(sql);
    q->open();
    return q;
}

// ---------------------------------------------------------------- texts and SQL texts

std::string SubstituiTexto(const std::string& texto, const std::string& busca,
                           const std::string& troca) {
    if (busca.empty()) return texto;
    std::string out;
    size_t from = 0;
    for (size_t at = texto.find(busca); at != std::string::npos; at = texto.find(busca, from)) {
        out.append(texto, from, at - from);
        out += troca;
        from = at + busca.size();
    }
    out.append(texto, from, std::string::npos);
    return out;
}

void SubstituiTextoSQL(db::Query& query, const std::string& busca, const std::string& troca) {
    db::SqlLines& sql = query.sql();
    for (int i = 0; i < sql.count(); ++i) {
        std::string linha = SubstituiTexto(sql[i], busca, troca);
        if (linha != sql[i]) sql.setLine(i, std::move(linha));
    }
}

std::string AlternaBlocosTexto(const std::string& sql, const std::vector<std::string>& tags,
                               bool ligar) {
    std::string texto = sql;
    for (const std::string& t : tags) {
        const std::string desligadoInicio = "/*" + t + "(R)", desligadoFim = t + "(R)*/";
        const std::string ligadoInicio = "/*" + t + "(I)*/", ligadoFim = "/*" + t + "(F)*/";
        const std::string& inicio = ligar ? desligadoInicio : ligadoInicio;
        const std::string& fim = ligar ? desligadoFim : ligadoFim;
        const std::string& novoInicio = ligar ? ligadoInicio : desligadoInicio;
        const std::string& novoFim = ligar ? ligadoFim : desligadoFim;
        size_t from = 0;
        for (;;) {
            const size_t a = texto.find(inicio, from);
            if (a == std::string::npos) break;
            // The end marker is looked for after the start marker only: a block whose end lies
            // only before its start is malformed, and the rewrite of this tag stops there.
            const size_t b = texto.find(fim, a + inicio.size());
            if (b == std::string::npos) break;
            std::string corpo = texto.substr(a + inicio.size(), b - a - inicio.size());
            corpo = ligar ? SubstituiTexto(corpo, "::", ":") : SubstituiTexto(corpo, ":", "::");
            const std::string bloco = novoInicio + corpo + novoFim;
            texto = texto.substr(0, a) + bloco + texto.substr(b + fim.size());
            from = a + bloco.size();
        }
    }
    return texto;
}

void AlternaBlocosSQL(db::Query& query, const std::vector<std::string>& tags, bool ligar) {
    const std::string antes = query.sql().text();
    const std::string depois = AlternaBlocosTexto(antes, tags, ligar);
    if (depois != antes) query.sql().setText(depois);
}

bool CaracteresValidos(const std::string& texto) {
    for (char c : texto) {
        const bool ok = c == '-' || c == '.' || c == '_' || (c >= '0' && c <= '9') ||
                        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!ok) return false;
    }
    return true;
}

bool EmailValido(const std::string& endereco) {
    if (Aparado(endereco).empty()) return true;
    const size_t arroba = endereco.find('@');
    if (arroba == std::string::npos) return false;
    const std::string local = endereco.substr(0, arroba);
    const std::string dominio = endereco.substr(arroba + 1);
    if (local.empty() || dominio.size() < 5) return false;
    const size_t ponto = dominio.find('.');
    if (ponto == std::string::npos || ponto >= dominio.size() - 2) return false;
    return CaracteresValidos(local) && CaracteresValidos(dominio);
}

bool RegistroAlterado(const db::Query* query) {
    if (!query || !query->active() || query->isEmpty()) return false;
    auto& q = const_cast<db::Query&>(*query);
    const db::DataSetState estado = q.state();
    for (int i = 0; i < q.fieldCount(); ++i) {
        const db::Field& f = q.field(i);
        if (f.kind() == db::FieldKind::Calculated) continue;
        if (f.isBlob() && f.isModified()) return true;
        if (estado == db::DataSetState::Edit &&
            texto(f.newValue(), f.dataType()) != texto(f.oldValue(), f.dataType()))
            return true;
        if (estado == db::DataSetState::Insert && !f.isNull()) return true;
    }
    return false;
}

}  // namespace zempo
