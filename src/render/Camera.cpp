#include "render/Camera.h"

#include "render/Heading.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cmath>

namespace {
constexpr double Pi = 3.141592653589793;
}

void Camera::setUp(const Vec3& newPosition, const Vec3& newTarget, double fovy, double aspect, double zNear,
                   double zFar)
{
    position = newPosition;
    target = newTarget;
    updateOrbitOffset();
    gluPerspective(fovy, aspect, zNear, zFar);
}

void Camera::follow(const Vec3& v)
{
    const float dx = target.x - v.x;
    const float dz = target.z - v.z;
    target = v;
    position.x -= dx;
    position.z -= dz;
}

void Camera::zoom(ZoomDirection direction, float frameRate)
{
    Vec3 d(target.x - position.x, 0.0f, target.z - position.z);
    d.normalize();
    const float scale = 150.0f / frameRate;
    d = Vec3(d.x * scale, d.y * scale, d.z * scale);
    if (direction == ZoomDirection::In)
        position.add(d.x, d.y, d.z);
    else
        position.add(-d.x, -d.y, -d.z);
}

void Camera::rotate(int sign, float now)
{
    if (!(now > lastRotateTime + RotateInterval))
        return;
    lastRotateTime = now;
    angle = Heading::wrap(angle + RotateStep * static_cast<float>(sign));
    updateOrbitOffset();
}

void Camera::setAngle(float degrees)
{
    angle = degrees;
    updateOrbitOffset();
}

void Camera::apply()
{
    const Vec3 e = eye();
    gluLookAt(e.x, e.y, e.z, target.x, target.y, target.z, 0.0, 1.0, 0.0);
    frustum.extract();
}

Vec3 Camera::eye() const
{
    return Vec3(position.x + orbitOffset.x, position.y + orbitOffset.y, position.z + orbitOffset.z);
}

void Camera::updateOrbitOffset()
{
    const double radians = angle * Pi / 180.0;
    orbitOffset = Vec3(static_cast<float>(OrbitRadius * std::sin(radians)), 0.0f,
                       static_cast<float>(OrbitRadius * std::cos(radians)));
}
