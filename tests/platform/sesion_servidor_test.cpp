// The server sessions of the suite as an administrator sees them: named after the program, the
// workstation and the login; set up so that a frozen workstation gives its locks back; and quiet:
// a statement that loses a lock leaves neither driver text on the terminal nor a statement behind.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSysInfo>

#include "platform/database.h"
#include "platform/database_motor.h"
#include "support/entorno.h"

using namespace qvr;

namespace {

QStringList avisos;
void capturaAvisos(QtMsgType, const QMessageLogContext&, const QString& texto) { avisos << texto; }

TEST(SesionServidor, NombreYPlazos) {
    QVR_REQUIERE_SERVIDOR();
    prueba::Entorno env(prueba::Motor::Postgres);
    auto b = env.abreBase();
    const QString login = b->escalar("SELECT CAST(session_user AS TEXT)").toString();
    EXPECT_EQ(b->escalar("SELECT current_setting('application_name')").toString(),
              QCoreApplication::applicationName() + "/" + QSysInfo::machineHostName() + "/" + login);
    EXPECT_EQ(b->escalar("SELECT current_setting('idle_in_transaction_session_timeout')").toString(), "1min");
    EXPECT_TRUE(b->sql().connectOptions().contains("keepalives_idle=20")) << b->sql().connectOptions().toStdString();

    // What the connection string gives is kept.
    auto propia = BaseDatos::abreServidor(env.servidor() + " application_name=caja2 keepalives_idle=5", {});
    EXPECT_EQ(propia->escalar("SELECT current_setting('application_name')").toString(), "caja2");
    EXPECT_TRUE(propia->sql().connectOptions().contains("keepalives_idle='5'"));
    EXPECT_FALSE(propia->sql().connectOptions().contains("keepalives_idle=20"));
}

// The loser of a lock inside a transaction: the statement it had prepared is freed once the
// transaction has ended, not while the server refuses every statement of the failed transaction.
TEST(SesionServidor, ElPerdedorDeUnBloqueoNoDejaTextoDelDriver) {
    QVR_REQUIERE_SERVIDOR();
    prueba::Entorno env(prueba::Motor::Postgres);
    env.base().ejecuta("INSERT INTO CLAVES (Usuario, Tipo) VALUES ('ANA', '0')");
    auto otro = env.abreBase();
    BaseDatos::Opciones o;
    o.esperaMs = 100;
    auto yo = env.abreBase(o);
    const int preparadas = yo->escalar("SELECT COUNT(*) FROM pg_prepared_statements").toInt();
    avisos.clear();
    const QtMessageHandler previo = qInstallMessageHandler(capturaAvisos);
    {
        TransaccionEscritura t(*otro);
        otro->reserva("CAB/20100066603");
        otro->ejecuta("UPDATE CLAVES SET Tipo = '1' WHERE Usuario = ?", {"ANA"});
        for (int i = 0; i < 2; ++i) {
            try {
                TransaccionEscritura mia(*yo);
                if (i == 0)
                    yo->reserva("CAB/20100066603");
                else
                    Sentencia(*yo, "UPDATE CLAVES SET Tipo = ? WHERE Usuario = ?").ejecuta({"2", "ANA"});
                ADD_FAILURE() << "the lock was not waited for";
            } catch (const ErrorBD& e) {
                EXPECT_EQ(e.numero(), jet::RegistroBloqueado);
            }
        }
        t.confirma();
    }
    qInstallMessageHandler(previo);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join('\n').toStdString();
    EXPECT_EQ(yo->escalar("SELECT COUNT(*) FROM pg_prepared_statements").toInt(), preparadas);
    EXPECT_EQ(yo->escalar("SELECT Tipo FROM CLAVES WHERE Usuario = ?", {"ANA"}).toString(), "1");
}

TEST(SesionServidor, ConexionVisibleSinClave) {
    const std::pair<const char*, const char*> casos[] = {
        {"host=srv dbname=qvr user=ana password=secreta", "host=srv dbname=qvr user=ana password=***"},
        {"postgresql://ana:secreta@srv/qvr", "postgresql://ana:***@srv/qvr"},
        {"postgres://ana@srv:5432/qvr", "postgres://ana@srv:5432/qvr"},
        {"service=qvr", "service=qvr"},
        // A primary and its standby.
        {"host=a,b port=5432,5433 target_session_attrs=read-write password=x",
         "host=a,b port=5432,5433 target_session_attrs=read-write password=***"},
        {"postgresql://ana:secreta@a:5432,b:5433/qvr?target_session_attrs=read-write",
         "postgresql://ana:***@a:5432,b:5433/qvr?target_session_attrs=read-write"},
    };
    for (const auto& [conexion, visible] : casos) EXPECT_EQ(motor::conexionVisible(conexion), visible) << conexion;
}

}  // namespace
