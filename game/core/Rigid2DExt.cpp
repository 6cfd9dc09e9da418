#include "game/core/Rigid2DExt.h"

void Rigid2DExt::MySleep(rt::Rigidbody2D* body) {
    angularDict.Add(body->GetInstanceID(), body->angularVelocity());
    velocityDict.Add(body->GetInstanceID(), body->velocity());
    body->Sleep();
}

void Rigid2DExt::MyWakeUp(rt::Rigidbody2D* body) {
    float angularVelocity = angularDict.Remove(body->GetInstanceID());
    rt::Vector2 velocity = velocityDict.Remove(body->GetInstanceID());
    body->WakeUp();
    body->setAngularVelocity(angularVelocity);
    body->setVelocity(velocity);
}
